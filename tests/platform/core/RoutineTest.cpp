/*
 * Checks how coroutines started by a behaviour wait, nest and stop, and how the seeded random
 * source behaves. A routine runs inside StartCoroutine up to its first wait, and the world resumes
 * it on later frames, so the tests step a TestWorld and compare the times or markers the routine
 * left behind. The world's routine count shows whether finished or stopped routines were let go.
 */
#include "platform/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

struct Timed : Behaviour {
    std::vector<double> marks;
    // Marks the time before each wait and -1 after the last one, leaving times + 1 entries. With
    // 0.5 s and 3 rounds from time 0 the marks are 0, 0.5, 1.0 and, at 1.5 s, -1.
    Routine Every(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            marks.push_back(world().time().time);
            co_await WaitForSeconds{seconds};
        }
        marks.push_back(-1); // finished
    }
    Routine Inner() {
        marks.push_back(100);
        co_await NextFrame{};
        marks.push_back(101);
    }
    Routine Outer() {
        // Outer goes on only once Inner has ended, in the same frame as Inner's last mark.
        co_await Inner();
        marks.push_back(200);
    }
};

TEST(Routine, WaitsCountGameTimeAndZeroWaitsResumeNextFrame) {
    test::TestWorld tw;
    Timed* t = tw->CreateGameObject("T")->AddComponent<Timed>();
    tw.Step(); // time 0
    t->StartCoroutine(t->Every(0.5f, 3));
    tw.StepSeconds(2.0);
    ASSERT_EQ(t->marks.size(), 4u);
    EXPECT_NEAR(t->marks[0], 0.0, 1e-6);
    EXPECT_NEAR(t->marks[1], 0.5, 1e-6);
    EXPECT_NEAR(t->marks[2], 1.0, 1e-6);
    EXPECT_EQ(t->marks[3], -1);

    t->marks.clear();
    t->StartCoroutine(t->Every(0.0f, 2));
    // Used only in the failure message below.
    uint64_t frame = tw->time().frameCount;
    EXPECT_EQ(t->marks.size(), 1u) << "runs at once up to its first wait";
    tw.Step();
    EXPECT_EQ(t->marks.size(), 2u) << "a zero wait resumes on the next frame, frame " << frame + 1;
}

// Starts one wait from inside Update or a physics step once armed, and notes the frame and
// time at which the wait began and ended.
struct WaitFromCallback : Behaviour {
    bool inFixedStep = false;
    float seconds = 0;
    bool armed = false;
    uint64_t startFrame = 0, endFrame = 0;
    // An end time of -1 means the wait never resumed, which the test checks before comparing
    // frames.
    double startTime = 0, endTime = -1;
    Routine Wait() {
        startFrame = world().time().frameCount;
        startTime = world().time().time;
        co_await WaitForSeconds{seconds};
        endFrame = world().time().frameCount;
        endTime = world().time().time;
    }
    void Begin() {
        // Cleared before the routine starts, so later callbacks don't begin a second wait and
        // overwrite the recorded start.
        armed = false;
        StartCoroutine(Wait());
    }
    void Update() override {
        if (armed && !inFixedStep)
            Begin();
    }
    void FixedUpdate() override {
        if (armed && inFixedStep)
            Begin();
    }
};

TEST(Routine, WaitStartedInsideAFrameCountsFromThatFrame) {
    struct Case {
        bool inFixedStep;
        float seconds;
        // At 60 frames a second, 0.5 s is 30 frames and 1 s is 60. A zero wait still costs one
        // frame, from Update and from a physics step alike.
        uint64_t frames; // frames from the start to the resume
    } cases[] = {{false, 0, 1}, {true, 0, 1}, {false, 0.5f, 30}, {true, 0.5f, 30}, {false, 1, 60}};
    for (const Case& k : cases) {
        test::TestWorld tw;
        WaitFromCallback* w = tw->CreateGameObject("W")->AddComponent<WaitFromCallback>();
        w->inFixedStep = k.inFixedStep;
        w->seconds = k.seconds;
        // Moves the frame counter off 0, so a start frame of 0 can only mean that the wait never
        // began.
        tw.Step(5);
        w->armed = true;
        // Longer than the longest wait of 1 s, so every case has time to resume.
        tw.StepSeconds(1.5);
        const std::string where = k.inFixedStep ? "physics step" : "Update";
        ASSERT_GT(w->startFrame, 0u) << where;
        ASSERT_GE(w->endTime, 0) << where << " " << k.seconds << " s: never resumed";
        EXPECT_EQ(w->endFrame - w->startFrame, k.frames) << where << " " << k.seconds << " s";
        // The small margin absorbs rounding in the summed frame times.
        EXPECT_GE(w->endTime - w->startTime + 1e-6, k.seconds) << where;
    }
}

TEST(Routine, NestedRoutineRunsToItsEndFirst) {
    test::TestWorld tw;
    Timed* t = tw->CreateGameObject("T")->AddComponent<Timed>();
    t->StartCoroutine(t->Outer());
    // Inner's first part already runs inside StartCoroutine, through Outer's await.
    EXPECT_EQ(t->marks, (std::vector<double>{100}));
    tw.Step();
    EXPECT_EQ(t->marks, (std::vector<double>{100, 101, 200}));
    EXPECT_EQ(tw->routineCount(), 0u);
}

TEST(Routine, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    test::TestWorld tw;
    GameObject* go = tw->CreateGameObject("T");
    Timed* t = go->AddComponent<Timed>();
    t->StartCoroutine(t->Every(0.1f, 1000));
    t->set_enabled(false);
    tw.StepSeconds(0.35);
    size_t whileDisabled = t->marks.size();
    // The marks fall at about 0, 0.1, 0.2 and 0.3 s, hence at least four in 0.35 s.
    EXPECT_GE(whileDisabled, 4u) << "disabling the behaviour alone does not stop it";
    go->SetActive(false);
    tw.StepSeconds(0.5);
    EXPECT_EQ(t->marks.size(), whileDisabled);
    EXPECT_EQ(tw->routineCount(), 0u);
    go->SetActive(true);
    tw.StepSeconds(0.5);
    EXPECT_EQ(t->marks.size(), whileDisabled) << "a stopped routine does not come back";

    // Starts a fresh routine on the reactivated object, so that destruction has a running one to
    // stop.
    t->StartCoroutine(t->Every(0.1f, 1000));
    tw->Destroy(go);
    tw.Step(3);
    EXPECT_EQ(tw->routineCount(), 0u);
}

TEST(Routine, StopCoroutineEndsOnlyThatRoutine) {
    test::TestWorld tw;
    Timed* t = tw->CreateGameObject("T")->AddComponent<Timed>();
    Coroutine a = t->StartCoroutine(t->Every(0.1f, 1000));
    t->StartCoroutine(t->Every(0.1f, 1000));
    // Both routines run the same code on the same behaviour; the handle tells them apart, and one
    // must remain.
    t->StopCoroutine(a);
    tw.Step();
    EXPECT_EQ(tw->routineCount(), 1u);
}

TEST(Random, RangesIncludeOrExcludeTheirEndsAndSeedsRepeat) {
    RandomSource r(42);
    bool sawZero = false, sawTwo = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range leaves out its upper end, giving 0, 1 or 2, while the float range
        // below may return either end.
        int n = r.Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawZero |= n == 0;
        sawTwo |= n == 2;
    }
    EXPECT_TRUE(sawZero && sawTwo);
    // Equal ends leave an empty integer range, and the result is that value.
    EXPECT_EQ(r.Range(5, 5), 5);
    // Two sources with the same seed must give the same sequence, draw by draw.
    RandomSource a(7), b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.NextU32(), b.NextU32());
}

} // namespace
} // namespace hh
