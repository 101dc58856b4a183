// The game's scene is refused by the whole check when its level list cannot be played.
#include "flow/GameSetup.h"
#include "flow/GameTestEnv.h"
#include "platform/data/Json.h"
#include "support/ShippedDataCopy.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Edits the level list in a copy of the shipped data and expects the check to report exactly one
// error, with its place and wording. The null case, for instance, must end in "/levels/1: must
// name a level template, not null".
TEST(PlayableLevels, AnEmptyOrNullLevelListIsRefused) {
    hh::test::GameTestEnv env;
    GameSetup::RegisterAllTypes();
    struct Case {
        const char* what;
        // The list arrives by reference into the copied scene, so assigning to it changes what
        // SaveScene writes.
        std::function<void(hh::Json& levels, const fs::path& assets)> edit;
        const char* at; // below the levels field
        const char* message;
    };
    const Case cases[] = {
        {"no levels", [](hh::Json& levels, const fs::path&) { levels = hh::Json::array(); }, "",
         "is empty: the game needs at least one level"},
        {"a null level", [](hh::Json& levels, const fs::path&) { levels[1] = nullptr; }, "/1",
         "must name a level template, not null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hh::test::ShippedDataCopy copy(fs::path(env.dir) / "assets");
        // The component's place in the scene is looked up and not written out, so the expected
        // text stays right when objects in the scene are moved.
        const std::string pointer = copy.ComponentPointer("LevelLoader");
        ASSERT_FALSE(pointer.empty());
        c.edit(copy.scene[hh::Json::json_pointer(pointer + "/levels")], copy.dir());
        copy.SaveScene();
        const std::vector<std::string> errors = copy.CheckErrors();
        const std::string wanted = "scenes/Play.scene.json: " + pointer + "/levels" + c.at + ": " + c.message;
        // Stops the test on a wrong count, because errors[0] below needs an element to exist.
        ASSERT_EQ(errors.size(), 1u) << wanted << "\n" << ::testing::PrintToString(errors);
        EXPECT_EQ(errors[0], wanted);
    }
}

hh::Json ReadJson(const fs::path& file) {
    hh::Json j;
    std::ifstream(file) >> j;
    return j;
}

// Looks at direct children only and returns a reference into the tree, so edits through it change
// the level itself. When the name is missing it reports a failure and returns the node it was
// given, as a reference has to refer to something.
hh::Json& Child(hh::Json& node, const std::string& name) {
    for (hh::Json& c : node["children"])
        if (c["name"] == name)
            return c;
    ADD_FAILURE() << "no child " << name;
    return node;
}

// Leaves right after the erase, which moves the later children down by one; going on with the same
// index would skip one.
void RemoveChild(hh::Json& node, const std::string& name) {
    hh::Json& children = node["children"];
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]["name"] == name) {
            children.erase(i);
            return;
        }
    ADD_FAILURE() << "no child " << name;
}

// A level that cannot be won is refused at the scene's entry for it, naming what is wrong. Each
// case is the first shipped level (a home of armchair, bed and toilet slots, one piece of each in
// the neighbour's house) with one edit.
TEST(PlayableLevels, ALevelThatCannotBeWonIsRefused) {
    hh::test::GameTestEnv env;
    GameSetup::RegisterAllTypes();
    struct Case {
        const char* what;
        std::function<void(hh::Json& level)> edit;
        std::vector<std::string> messages; // after `level "levels/01-first-heist" `
    };
    const Case cases[] = {
        {"no player", [](hh::Json& l) { RemoveChild(l, "Player"); }, {"has no player (MainChar)"}},
        {"two players",
         [](hh::Json& l) {
             // Has to be a copy by value: through a reference the new name would go to the
             // original player, and there would not be two differently named ones.
             hh::Json copy = Child(l, "Player");
             copy["name"] = "Player2";
             l["children"].push_back(copy);
         },
         {"has 2 players (MainChar); it needs one"}},
        {"no home", [](hh::Json& l) { RemoveChild(l, "PlayerHome"); }, {"has no home (PlayerHome)"}},
        {"two homes",
         [](hh::Json& l) {
             hh::Json copy = Child(l, "PlayerHome");
             copy["name"] = "PlayerHome2";
             // The second home is emptied so that its slots are not counted as well, which would
             // add messages about missing furniture to the one wanted here.
             copy["children"] = hh::Json::array();
             l["children"].push_back(copy);
         },
         {"has 2 homes (PlayerHome); it needs one"}},
        {"no furniture, and no slots to want any",
         [](hh::Json& l) {
             // With the furniture gone, every slot would also be reported as unfilled. Clearing
             // the home's children leaves a single fault to report.
             hh::Json& house = Child(l, "NeighbourHouse");
             for (const char* item : {"Armchair0", "Bed1", "Toilet2"})
                 RemoveChild(house, item);
             Child(l, "PlayerHome")["children"] = hh::Json::array();
         },
         {"has no furniture to steal (RealObstacles)"}},
        {"a bed slot and no bed",
         [](hh::Json& l) { RemoveChild(Child(l, "NeighbourHouse"), "Bed1"); },
         {"has 1 Bed slot but 0 Bed pieces to fill it"}},
        {"two toilet slots, one toilet",
         [](hh::Json& l) {
             // Turns the second slot, the bed's, into another toilet slot, so armchair, toilet and
             // toilet are wanted while armchair, bed and toilet are there. Only the shortage is
             // expected as a message; the spare bed is not a fault.
             hh::Json& home = Child(l, "PlayerHome");
             home["children"][1]["components"][1]["m_Obstacle"] = {{"furniture", "toilet"}};
         },
         {"has 2 Toilet slots but 1 Toilet piece to fill them"}},
        {"a slot copied onto itself, with a second armchair to fill it",
         [](hh::Json& l) {
             // The copied slot keeps its position and changes only its name. The second armchair
             // makes two pieces for two armchair slots, and it is placed elsewhere, so the shared
             // place of the slots is all that is left to report.
             hh::Json& home = Child(l, "PlayerHome");
             hh::Json slot = Child(home, "Slot0");
             slot["name"] = "Slot0 copy";
             home["children"].push_back(slot);
             hh::Json& house = Child(l, "NeighbourHouse");
             hh::Json piece = Child(house, "Armchair0");
             piece["name"] = "Armchair1";
             piece["position"] = {-3, 0, -12};
             house["children"].push_back(piece);
         },
         {"has two slots in one place (PlayerHome/Slot0 and PlayerHome/Slot0 copy)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hh::test::ShippedDataCopy copy(fs::path(env.dir) / "assets");
        // The edit goes into the level's own file and the scene stays as shipped, yet the error is
        // expected at the scene's entry for that level.
        const fs::path file = copy.dir() / "levels/01-first-heist.prefab.json";
        hh::Json level = ReadJson(file);
        c.edit(level);
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before CheckErrors reads it.
        std::ofstream(file) << level.dump(1);
        const std::string at =
            "scenes/Play.scene.json: " + copy.ComponentPointer("LevelLoader") + "/levels/0: ";
        std::vector<std::string> wanted;
        for (const std::string& m : c.messages)
            wanted.push_back(at + "level \"levels/01-first-heist\" " + m);
        // Compares the whole list, so an additional error fails the case just as a missing one
        // does.
        EXPECT_EQ(copy.CheckErrors(), wanted);
    }
}

// The game reaches its services through class-wide accessors: a play scene without one never
// starts, and a second copy would be destroyed with its whole object on the first frame.
TEST(PlayableLevels, ThePlaySceneHoldsEachServiceOnce) {
    hh::test::GameTestEnv env;
    GameSetup::RegisterAllTypes();
    // The return type is spelled out because a lambda would otherwise return a copy, and the edits
    // below would never reach the scene.
    auto objectNamed = [](hh::Json& scene, const std::string& name) -> hh::Json& {
        for (hh::Json& o : scene["objects"])
            if (o["name"] == name)
                return o;
        ADD_FAILURE() << "no object " << name;
        return scene;
    };
    // Takes out the first component of that type and leaves the object in the scene, so the check
    // has to look for the service and not for the object's name.
    auto dropComponent = [](hh::Json& object, const std::string& type) {
        hh::Json& list = object["components"];
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]["type"] == type) {
                list.erase(i);
                return;
            }
        ADD_FAILURE() << "no component " << type;
    };
    struct Case {
        const char* what;
        std::function<void(hh::Json& scene)> edit;
        // Empty when the text depends on the edited scene; it is then put together in the loop
        // below.
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no GameManager", [&](hh::Json& s) { dropComponent(objectNamed(s, "GameManager"), "GameManager"); },
         "scenes/Play.scene.json: /objects: has no GameManager: the game cannot start without one"},
        {"no UserDataManager",
         [&](hh::Json& s) { dropComponent(objectNamed(s, "UserDataManager"), "UserDataManager"); },
         "scenes/Play.scene.json: /objects: has no UserDataManager: the game cannot start without one"},
        {"two GlobalVariables",
         [&](hh::Json& s) {
             // Copied before the push, both to give the second object a name of its own and
             // because growing the array can move its elements.
             hh::Json copy = objectNamed(s, "GlobalVariable");
             copy["name"] = "GlobalVariable2";
             s["objects"].push_back(copy);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hh::test::ShippedDataCopy copy(fs::path(env.dir) / "assets");
        c.edit(copy.scene);
        copy.SaveScene();
        std::string message = c.message;
        // The duplicate was pushed last, so its index is the new size less one: in a scene that
        // now has 10 objects it is /objects/9. The error is expected at the copy, not at the
        // original.
        if (message.empty())
            message = "scenes/Play.scene.json: /objects/" + std::to_string(copy.scene["objects"].size() - 1) +
                      "/components/0: a second GlobalVariable: the scene takes one, and the copy would be "
                      "destroyed with its object";
        EXPECT_EQ(copy.CheckErrors(), std::vector<std::string>{message});
    }
}

} // namespace
