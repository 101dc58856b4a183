// The animator as data files drive it: a controller asset named by a component field.
#include "platform/anim/Animator.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace hh {
namespace {

// Gives each test its own folder of controller files and a world that reads assets from it, so a
// controller travels the whole way from file through asset store to component field.
class AnimatorData : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimTypes();
        // The test's name is part of the path, so tests that run at the same time in separate
        // processes do not overwrite each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("hh-anim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir / "anim");
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a test loads the file.
        std::ofstream(dir / "anim/door.controller.json") << R"({
          "parameters": {"OpenIn": "trigger"}, "default": "Closed",
          "states": [{"name": "Closed"},
                     {"name": "Open", "clip": {"tracks": [{"path": "Hinge", "rotation": [[0, [0, 0, 0]], [0.5, [0, 90, 0]]]}]}}],
          "transitions": [{"from": "Closed", "to": "Open", "trigger": "OpenIn"}]})";
        std::ofstream(dir / "anim/broken.controller.json") << R"({"states": [{"name": 5}]})";
        tw = std::make_unique<test::TestWorld>(1, dir.string());
        (*tw)->AddModule<AnimatorSystem>();
    }
    void TearDown() override {
        // The world reads from the folder, so it is destroyed before the folder is removed.
        tw.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<test::TestWorld> tw;
};

TEST_F(AnimatorData, ControllerNamedInDataDrivesTheHinge) {
    // "anim/door" stands for anim/door.controller.json under `dir`. The child must be called
    // Hinge, because the clip's track finds it by that path.
    GameObject* door = tw->Spawn(
        R"({"name": "Door", "components": [{"type": "Animator", "controller": {"controller": "anim/door"}}],
                                    "children": [{"name": "Hinge"}]})");
    ASSERT_NE(door, nullptr);
    Animator* anim = door->GetComponent<Animator>();
    EXPECT_EQ(anim->currentStateName(), "Closed");
    anim->SetTrigger("OpenIn");
    // The last key is at 0.5 s, so after 0.6 s the hinge should be holding its final 90 degrees.
    tw->StepSeconds(0.6);
    EXPECT_EQ(anim->currentStateName(), "Open");
    EXPECT_NEAR(door->transform().Find("Hinge")->localEulerAngles().y, 90.0f, 0.5f);
}

TEST_F(AnimatorData, BrokenControllerIsReportedWhereItIsUsed) {
    std::vector<std::string> errors =
        tw->Errors(R"({"components": [{"type": "Animator", "controller": {"controller": "anim/broken"}}]})");
    // Spawning reports one error, at the field that uses the controller; the details are kept in
    // the asset store under the controller's own file.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        "/components/0/controller: controller \"anim/broken\" has errors (see anim/broken.controller.json)");
    ASSERT_FALSE(tw->assets().errors().empty());
    EXPECT_EQ(tw->assets().errors().all()[0].file, "anim/broken.controller.json");
}

} // namespace
} // namespace hh

namespace hh {
namespace {

// Values of the wrong kind where the controller reader expects a name (found by fuzzing the
// asset folder) are problems of the file, not an abort of the load.
TEST_F(AnimatorData, WrongKindsOfValuesAreReportedNotThrown) {
    // In turn: null as a state name, a number as a trigger, text as the loop flag, and an object
    // where the list of tracks belongs.
    const char* files[] = {
        R"({"default": "A", "states": [{"name": "A"}], "transitions": [{"from": null, "to": "A"}]})",
        R"({"default": "A", "states": [{"name": "A"}], "transitions": [{"to": "A", "trigger": 3}]})",
        R"({"default": "A", "states": [{"name": "A", "clip": {"loop": "yes"}}]})",
        R"({"default": "A", "states": [{"name": "A", "clip": {"tracks": {"path": 1}}}]})",
    };
    int n = 0;
    for (const char* text : files) {
        // Each text gets a new name, odd0 to odd3, so no load can be answered with the result of
        // an earlier one.
        const std::string name = "anim/odd" + std::to_string(n++);
        std::ofstream(dir / (name + ".controller.json")) << text;
        std::string problem;
        EXPECT_EQ(tw->assets().Load("controller", name, &problem), nullptr) << text;
        EXPECT_NE(problem.find("has errors"), std::string::npos) << text << ": " << problem;
    }
}

} // namespace
} // namespace hh
