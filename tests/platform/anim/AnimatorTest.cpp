/*
 * Checks how an Animator chooses its states and poses objects, using controllers written as JSON
 * and a world ticked by hand. The door tests share one fixture: a test sets a parameter, ticks the
 * world so that a transition can be taken, then reads the state's name or the hinge's yaw. A
 * separate test drives bool conditions that apply from any state, and the last one feeds faulty
 * controllers to the loader and checks which place in the data the error names.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>
#include <memory>

namespace hh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A door that swings one way or the other and closes back the way it came.
const char* kDoor = R"({
  "parameters": {"OpenIn": "trigger", "CloseIn": "trigger", "OpenOut": "trigger", "CloseOut": "trigger"},
  "default": "Closed",
  "states": [
    {"name": "Closed", "clip": {"tracks": [{"path": "Hinge", "rotation": [[0, [0, 0, 0]]]}]}},
    {"name": "OpenedIn", "clip": {"tracks": [{"path": "Hinge", "rotation": [[0, [0, 0, 0]], [0.5, [0, 90, 0]]]}]}},
    {"name": "OpenedOut", "clip": {"tracks": [{"path": "Hinge", "rotation": [[0, [0, 0, 0]], [0.5, [0, -90, 0]]]}]}},
    {"name": "ClosedIn", "clip": {"tracks": [{"path": "Hinge", "rotation": [[0, [0, 90, 0]], [0.5, [0, 0, 0]]]}]}},
    {"name": "ClosedOut", "clip": {"tracks": [{"path": "Hinge", "rotation": [[0, [0, -90, 0]], [0.5, [0, 0, 0]]]}]}}
  ],
  "transitions": [
    {"from": "Closed", "to": "OpenedIn", "trigger": "OpenIn"},
    {"from": "ClosedIn", "to": "OpenedIn", "trigger": "OpenIn"},
    {"from": "ClosedOut", "to": "OpenedIn", "trigger": "OpenIn"},
    {"from": "Closed", "to": "OpenedOut", "trigger": "OpenOut"},
    {"from": "ClosedIn", "to": "OpenedOut", "trigger": "OpenOut"},
    {"from": "ClosedOut", "to": "OpenedOut", "trigger": "OpenOut"},
    {"from": "OpenedIn", "to": "ClosedIn", "trigger": "CloseIn"},
    {"from": "OpenedOut", "to": "ClosedOut", "trigger": "CloseOut"}
  ]})";

// Uses EXPECT rather than ASSERT because ASSERT macros can only return from a void function. A
// refused controller therefore fails the test with the loader's message and comes back as null.
std::unique_ptr<AnimatorController> Load(const char* text) {
    auto c = AnimatorController::FromJson(Json::parse(text));
    EXPECT_TRUE(c) << (c ? "" : c.error());
    return c ? std::move(c).value() : nullptr;
}

class DoorWorld : public ::testing::Test {
protected:
    // Declared before the world so that it is destroyed after it: the animator's asset field only
    // points to the controller and does not own it.
    std::unique_ptr<AnimatorController> controller = Load(kDoor);
    World world;
    GameObject* door = world.CreateGameObject("Door");
    // The name must match the "Hinge" path in the clips' tracks, and the object must sit under the
    // door, for the clips to turn it.
    GameObject* hinge = world.CreateGameObject("Hinge", &door->transform());
    Animator* anim = nullptr;
    void SetUp() override {
        controller->path = "anim/door";
        anim = door->AddComponent<Animator>();
        anim->controller.asset = controller.get();
        anim->Awake(); // added after construction: enter the default state with the controller set
    }
    // Maps an angle of 0 to 360 onto -180 to 180, so an outward swing that reads as 270 compares
    // equal to the clip's -90.
    float HingeYaw() const {
        float y = hinge->transform().localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    // Rounds to the nearest whole frame, so a quotient just under a whole number does not lose a
    // tick: 0.6 s gives 36 ticks, 0.25 s gives 15.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i)
            world.Tick(kDt);
    }
};

TEST_F(DoorWorld, Animator_TriggersChooseTheDoorStates) {
    struct Step {
        const char* trigger;
        const char* state;
        // Read 0.6 s after the transition's tick, when the 0.5 s clip has run out, so this is the
        // last key's angle, which the state holds.
        float yawAfterHalfSecond;
    } steps[] = {
        {"OpenOut", "OpenedOut", -90}, {"CloseOut", "ClosedOut", 0}, {"OpenIn", "OpenedIn", 90},
        {"CloseOut", "OpenedIn", 90}, // no transition from OpenedIn on CloseOut: nothing changes
        {"CloseIn", "ClosedIn", 0},
    };
    EXPECT_EQ(anim->currentStateName(), "Closed");
    // The steps form one story: each starts in the state the step before left, so their order
    // matters.
    for (const Step& s : steps) {
        anim->ResetTrigger("CloseOut"); // a trigger no transition took would wait; clear it
        anim->SetTrigger(s.trigger);
        world.Tick(kDt);
        EXPECT_EQ(anim->currentStateName(), s.state) << s.trigger;
        Seconds(0.6f);
        EXPECT_NEAR(HingeYaw(), s.yawAfterHalfSecond, 0.01f) << s.trigger;
    }
}

TEST_F(DoorWorld, Animator_ClipPosesTheChildOverTime) {
    anim->SetTrigger("OpenIn");
    world.Tick(kDt);
    Seconds(0.25f);
    // The clip turns 90 degrees in 0.5 s, or 3 degrees a frame, so 15 frames give 45. A tolerance
    // of 2 still notices a clip that is a whole frame ahead or behind.
    EXPECT_NEAR(HingeYaw(), 45.0f, 2.0f);
}

TEST_F(DoorWorld, Animator_UnknownTriggerIsANoOpWithOneLogLine) {
    LogCapture log;
    anim->SetTrigger("Opne");
    anim->SetTrigger("Opne");
    anim->SetBool("OpenIn", true); // a trigger used as a bool is unknown as a bool
    world.Tick(kDt);
    EXPECT_EQ(anim->currentStateName(), "Closed");
    // Three bad calls give two lines: the repeated misspelling is reported once, and the trigger
    // used as a bool adds its own.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "Animator on Door: no trigger parameter \"Opne\" in anim/door");
}

TEST(AnimatorBools, BoolConditionsFromAnyState) {
    auto c = Load(R"({
      "parameters": {"Running": "bool", "Holding": "bool"},
      "states": [{"name": "Idle"}, {"name": "Run"}, {"name": "Carry"}],
      "transitions": [
        {"from": "any", "to": "Carry", "when": {"Running": true, "Holding": true}},
        {"from": "any", "to": "Run", "when": {"Running": true, "Holding": false}},
        {"from": "any", "to": "Idle", "when": {"Running": false}}]})");
    World world;
    GameObject* body = world.CreateGameObject("Body");
    auto* a = body->AddComponent<Animator>();
    a->controller.asset = c.get();
    // Holding has not been set yet. Run asks for it to be false, so reaching Run also shows that
    // an unset bool counts as false.
    a->SetBool("Running", true);
    world.Tick(kDt);
    EXPECT_EQ(a->currentStateName(), "Run");
    a->SetBool("Holding", true);
    world.Tick(kDt);
    EXPECT_EQ(a->currentStateName(), "Carry");
    EXPECT_TRUE(a->GetBool("Holding"));
    // Holding stays true here; the Idle transition asks only about Running, so it applies all the
    // same.
    a->SetBool("Running", false);
    world.Tick(kDt);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST(AnimatorControllerTest, FromJson_ReportsWhereTheDataIsWrong) {
    struct Case {
        const char* json;
        // The JSON pointer of the faulty value. List positions count from zero, so the second of
        // two states with one name is /states/1/name.
        const char* pointer;
    } cases[] = {
        {R"({"states": []})", "/states"},
        {R"({"parameters": {"A": "int"}, "states": [{"name": "S"}]})", "/parameters/A"},
        {R"({"states": [{"name": "S"}, {"name": "S"}]})", "/states/1/name"},
        {R"({"states": [{"name": "S"}], "default": "T"})", "/default"},
        {R"({"states": [{"name": "S"}], "transitions": [{"to": "T"}]})", "/transitions/0/to"},
        {R"({"states": [{"name": "S"}], "transitions": [{"to": "S", "trigger": "Go"}]})",
         "/transitions/0/trigger"},
        {R"({"states": [{"name": "S", "clip": {"tracks": [{"path": "H", "rotation": [[1, [0, 0, 0]], [0, [0, 0, 0]]]}]}}]})",
         "/states/0/clip/tracks/0/rotation"},
        // Beyond a float 1e39 would become infinity, and every pose between two keys NaN.
        {R"({"states": [{"name": "S", "clip": {"tracks": [{"path": "H", "rotation": [[0, [0, 1e39, 0]]]}]}}]})",
         "/states/0/clip/tracks/0/rotation"},
        {R"({"states": [{"name": "S", "clip": {"tracks": [{"path": "H", "position": [[1e39, [0, 0, 0]]]}]}}]})",
         "/states/0/clip/tracks/0/position"},
        {R"({"states": [{"name": "S", "clip": {"duration": 1e39}}]})", "/states/0/clip/duration"},
        {R"({"states": [{"name": "S", "clip": {"duration": -1}}]})", "/states/0/clip/duration"},
    };
    for (const Case& c : cases) {
        auto r = AnimatorController::FromJson(Json::parse(c.json));
        // Stops the test if the data loads after all, since there would be no error to read on the
        // next line.
        ASSERT_FALSE(r) << c.json;
        // A result of 0 means the message starts with the pointer. The ": " keeps a shorter
        // pointer from matching a longer one, as /states would match /states/1/name.
        EXPECT_EQ(r.error().rfind(std::string(c.pointer) + ": ", 0), 0u) << r.error();
    }
}

} // namespace
} // namespace hh
