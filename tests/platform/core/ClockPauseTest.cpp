// The world's clock stops while the program is not in front, and goes on where it was.
#include "platform/core/World.h"
#include "platform/input/TouchScript.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

struct Counter : Behaviour {
    int fixed = 0, updates = 0;
    std::vector<double> marks;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
    Routine Wait(float seconds) {
        co_await WaitForSeconds{seconds};
        marks.push_back(world().time().time);
    }
};

// Draws nothing; counts the frames it was asked to draw.
struct Frames : WorldModule {
    int drawn = 0;
    void Render(World&) override { ++drawn; }
};

TEST(ClockPause, AStoppedClockRunsNoStepUpdateRoutineOrInputAndResumesWhereItWas) {
    test::TestWorld tw;
    Frames& frames = tw->AddModule<Frames>();
    Counter* c = tw->CreateGameObject("C")->AddComponent<Counter>();
    Result<TouchScript> script = TouchScript::Parse("0.60 key D\n");
    ASSERT_TRUE(script);
    tw->AddInputSource(&*script);
    tw.StepSeconds(0.5);
    c->StartCoroutine(c->Wait(0.3f)); // due at 0.8 s of game time
    const double time = tw->time().time;
    const uint64_t frame = tw->time().frameCount;
    const int fixed = c->fixed, updates = c->updates, drawn = frames.drawn;

    tw->SetClockPaused(true);
    EXPECT_TRUE(tw->IsClockPaused());
    for (int i = 0; i < 120; ++i)
        tw->Tick(1.0f / 60.0f); // two seconds away
    EXPECT_EQ(tw->time().time, time);
    EXPECT_EQ(tw->time().frameCount, frame);
    EXPECT_EQ(c->fixed, fixed) << "no fixed steps";
    EXPECT_EQ(c->updates, updates);
    EXPECT_TRUE(c->marks.empty()) << "no routine time passes";
    EXPECT_FALSE(script->finished()) << "the script waits too";
    EXPECT_EQ(frames.drawn, drawn + 120) << "the last frame is still drawn";

    tw->SetClockPaused(false);
    EXPECT_FALSE(tw->IsClockPaused());
    tw.StepSeconds(0.2);
    EXPECT_TRUE(c->marks.empty()) << "0.2 s of the wait were left when the clock stopped";
    EXPECT_TRUE(script->finished());
    tw.StepSeconds(0.15);
    ASSERT_EQ(c->marks.size(), 1u);
    EXPECT_NEAR(c->marks[0], 0.8, 1.0 / 60 + 1e-6);
    EXPECT_GT(c->fixed, fixed);
}

// A time scale of 0 (the game paused) holds game time, but input still comes in, so a script
// can press the button that ends the pause.
TEST(ClockPause, InputFollowsTheUnscaledClock) {
    test::TestWorld tw;
    Result<TouchScript> script = TouchScript::Parse("0.50 key D\n");
    ASSERT_TRUE(script);
    tw->AddInputSource(&*script);
    tw.StepSeconds(0.2);
    tw->time().timeScale = 0.0f;
    tw.Step(30); // half a second
    EXPECT_NEAR(tw->time().time, 0.2, 1e-6);
    EXPECT_TRUE(script->finished());
}

} // namespace
} // namespace hh
