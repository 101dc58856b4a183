// The game's scene is refused by the whole check when its level list cannot be played.
#include "flow/GameSetup.h"
#include "flow/GameTestEnv.h"
#include "platform/data/Json.h"
#include "support/ShippedDataCopy.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Breaks a copy of the shipped scene in one way per case and expects exactly one error, naming the
// place and the reason.
TEST(PlayableLevels, AnEmptyNullOrUnplayableLevelListIsRefused) {
    hh::test::GameTestEnv env;
    GameSetup::RegisterAllTypes();
    struct Case {
        const char* what;
        std::function<void(hh::Json& levels, const fs::path& assets)> edit;
        const char* at; // below the levels field
        const char* message;
    };
    // Each edit gets the scene's levels array by reference, plus the assets folder for cases that
    // need a new template on disk.
    const Case cases[] = {
        {"no levels", [](hh::Json& levels, const fs::path&) { levels = hh::Json::array(); }, "",
         "is empty: the game needs at least one level"},
        {"a null level", [](hh::Json& levels, const fs::path&) { levels[1] = nullptr; }, "/1",
         "must name a level template, not null"},
        {"a level with no player",
         [](hh::Json& levels, const fs::path& assets) {
             // This template has a home, so the missing player is its only fault. The homeless
             // case below is the reverse, with a player and no home.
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
        hh::test::ShippedDataCopy copy(fs::path(env.dir) / "assets");
        // A JSON pointer to the component in the scene. The assert stops an empty one, which would
        // make the paths below start at the document's root.
        const std::string pointer = copy.ComponentPointer("LevelLoader");
        ASSERT_FALSE(pointer.empty());
        // Changes the scene in memory, so SaveScene has to follow before the check.
        c.edit(copy.scene[hh::Json::json_pointer(pointer + "/levels")], copy.dir());
        copy.SaveScene();
        const std::vector<std::string> errors = copy.CheckErrors();
        // For the null level the path ends in "/levels/1", while an empty list is reported at
        // "/levels" itself.
        const std::string wanted = "scenes/Play.scene.json: " + pointer + "/levels" + c.at + ": " + c.message;
        // The assert also protects errors[0] below from an empty list.
        ASSERT_EQ(errors.size(), 1u) << wanted << "\n" << (errors.empty() ? "" : errors.back());
        EXPECT_EQ(errors[0], wanted);
    }
}

} // namespace
