#include "app/Engine.h"

#include "flow/RegisterGameTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/data/RegisterCoreTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RegisterRenderCameraTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/RegisterTweenTypes.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/UiSystem.h"

#include <cstdlib>
#include <filesystem>

namespace app {

void RegisterAllTypes() {
    hh::RegisterCoreTypes();
    hh::RegisterPhysicsTypes();
    hh::RegisterNavigationTypes();
    hh::RegisterAnimTypes();
    hh::RegisterTweenTypes();
    hh::RegisterUiTypes();
    hh::RegisterAudioTypes();
    hh::RegisterRenderCameraTypes();
    hh::RegisterRenderTypes();
    RegisterGameTypes();
}

void AddEngineModules(hh::World& world) {
    // Order matters within a phase: physics steps before anything reads contacts, tweens
    // advance before the UI routes touches of the next frame.
    world.AddModule<hh::PhysicsWorld>();
    world.AddModule<hh::NavigationWorld>();
    world.AddModule<hh::AnimatorSystem>();
    world.AddModule<hh::TweenSystem>();
    world.AddModule<hh::UiSystem>();
    world.AddModule<hh::AudioSystem>();
    world.AddModule<hh::RenderSystem>();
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
