// The game's scene is refused by the whole check when its level list cannot be played.
#include "flow/GameSetup.h"
#include "flow/GameTestEnv.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(PlayableLevels, AnEmptyNullOrUnplayableLevelListIsRefused) {
    hh::test::GameTestEnv env;
    GameSetup::RegisterAllTypes();
    struct Case {
        const char* what;
        std::function<void(hh::Json& levels, const fs::path& assets)> edit;
        const char* at; // below the levels field
        const char* message;
    };
    const Case cases[] = {
        {"no levels", [](hh::Json& levels, const fs::path&) { levels = hh::Json::array(); }, "",
         "is empty: the game needs at least one level"},
        {"a null level", [](hh::Json& levels, const fs::path&) { levels[1] = nullptr; }, "/1",
         "must name a level template, not null"},
        {"a level with no player",
         [](hh::Json& levels, const fs::path& assets) {
             std::ofstream(assets / "levels/empty.prefab.json")
                 << R"({"name": "Empty", "children": [{"name": "Home", "prefab": "loot/home"}]})";
             levels[0] = {{"prefab", "levels/empty"}};
         },
         "/0", "level \"levels/empty\" has no player (MainChar)"},
        {"a level with no home",
         [](hh::Json& levels, const fs::path& assets) {
             std::ofstream(assets / "levels/homeless.prefab.json")
                 << R"({"name": "Homeless", "children": [{"name": "Player", "prefab": "player"}]})";
             levels[2] = {{"prefab", "levels/homeless"}};
         },
         "/2", "level \"levels/homeless\" has no home (PlayerHome)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path assets = fs::path(env.dir) / "assets";
        fs::remove_all(assets);
        fs::copy(HH_ASSETS_DIR, assets, fs::copy_options::recursive);
        hh::Json scene;
        std::ifstream(assets / "scenes/Play.scene.json") >> scene;
        const hh::Json flat = scene.flatten();
        std::string pointer; // of the LevelLoader component
        for (const auto& pair : flat.items())
            if (pair.value() == "LevelLoader" && pair.key().size() > 5 &&
                pair.key().compare(pair.key().size() - 5, 5, "/type") == 0)
                pointer = pair.key().substr(0, pair.key().size() - 5);
        ASSERT_FALSE(pointer.empty());
        c.edit(scene[hh::Json::json_pointer(pointer + "/levels")], assets);
        std::ofstream(assets / "scenes/Play.scene.json") << scene.dump(1);

        // As the asset check does: the project's own layers and tags, then every file.
        hh::AssetDatabase db(assets.string());
        hh::Result<hh::ProjectSettings> project = db.LoadProject();
        ASSERT_TRUE(project);
        hh::World world(hh::World::Config{1, &*project});
        hh::AssetDatabase::SetCurrent(&db);
        db.LoadEverything("Play");
        hh::AssetDatabase::SetCurrent(nullptr);
        const std::string wanted = "scenes/Play.scene.json: " + pointer + "/levels" + c.at + ": " + c.message;
        ASSERT_EQ(db.errors().size(), 1u) << wanted << "\n" << db.errors().all()[1].Format();
        EXPECT_EQ(db.errors().all()[0].Format(), wanted);
    }
}

} // namespace
