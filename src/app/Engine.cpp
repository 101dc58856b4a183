#include "app/Engine.h"

#include "flow/GameSetup.h"

#include <cstdlib>
#include <filesystem>

namespace app {

void RegisterAllTypes() {
    GameSetup::RegisterAllTypes();
}

void AddEngineModules(hh::World& world) {
    GameSetup::AddEngineModules(world);
}

std::string DefaultAssetsDir() {
    if (const char* env = std::getenv("HH_ASSETS_DIR"); env && *env)
        return env;
    // Next to the program first (an installed copy), then the source tree it was built from.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "scenes"))
            return beside.string();
    }
    return HH_DEFAULT_ASSETS;
}

} // namespace app
