/*
 * Copies the shipped assets into a scratch folder, holds the play scene as JSON and runs the asset
 * loader over the copy. Edits to the scene stay in memory until SaveScene writes them, so it has
 * to run between an edit and CheckErrors, which reads from disk.
 */
#include "support/ShippedDataCopy.h"

#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"

#include <fstream>

namespace hh::test {

namespace {
constexpr std::string_view kScene = "scenes/Play.scene.json";
} // namespace

ShippedDataCopy::ShippedDataCopy(std::filesystem::path dir) : m_dir(std::move(dir)) {
    std::filesystem::remove_all(m_dir);
    std::filesystem::copy(HH_ASSETS_DIR, m_dir, std::filesystem::copy_options::recursive);
    std::ifstream(m_dir / kScene) >> scene;
}

std::string ShippedDataCopy::ComponentPointer(std::string_view type) const {
    constexpr std::string_view kType = "/type";
    std::string pointer;
    const hh::Json flat = scene.flatten();
    for (const auto& pair : flat.items()) {
        const std::string& key = pair.key();
        // Flattening gives leaf paths, so "/a/0/type" holding the wanted type yields "/a/0". The
        // size test keeps the unsigned subtraction from wrapping.
        if (pair.value() == type && key.size() > kType.size() &&
            key.compare(key.size() - kType.size(), kType.size(), kType) == 0)
            pointer = key.substr(0, key.size() - kType.size());
    }
    return pointer;
}

void ShippedDataCopy::SaveScene() const {
    std::ofstream(m_dir / kScene) << scene.dump(1);
}

std::vector<std::string> ShippedDataCopy::CheckErrors() const {
    // As the asset check does: the project's own layers and tags, then every file.
    hh::AssetDatabase db(m_dir.string());
    if (hh::Result<hh::ProjectSettings> project = db.LoadProject()) {
        hh::World world(hh::World::Config{1, &*project});
        hh::AssetDatabase::SetCurrent(&db);
        db.LoadEverything("Play");
        // The database is a local, so the global pointer to it is cleared before it goes away.
        hh::AssetDatabase::SetCurrent(nullptr);
    }
    std::vector<std::string> out;
    for (const auto& e : db.errors().all())
        out.push_back(e.Format());
    return out;
}

} // namespace hh::test
