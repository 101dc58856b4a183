/*
 * Runs tweens inside a small world, frame by frame, and checks the value on the object at chosen
 * moments. A tween is made by a static call, shaped by chained settings, and advanced by the
 * world's Tick after Update and before LateUpdate. Many cases hinge on that order: when a start
 * value is read, which of two tweens writes last, and in which frame a callback fires. Ease
 * functions, curves and their decoding from JSON are checked on their own.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/LoadErrors.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/RegisterTweenTypes.h"
#include "platform/tween/TweenSystem.h"
#include "support/RunTo.h"

#include <functional>
#include <gtest/gtest.h>

namespace hh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

using test::RunTo;

// An ease with its expected value at half time, the point where most of the curves differ. The
// value may leave the range 0 to 1.
struct EaseCase {
    Ease ease;
    float atHalf;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, Tween_Ease_HitsEndsAndMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f) << EaseName(c.ease);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f) << EaseName(c.ease);
    EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f) << EaseName(c.ease);
    // The name must lead back to the same ease, as data files refer to eases by name.
    Ease back;
    ASSERT_TRUE(EaseFromName(EaseName(c.ease), back));
    EXPECT_EQ(back, c.ease);
}

// Some of the midpoints by hand: OutQuad is 1 - 0.5 * 0.5 = 0.75, OutCubic is 1 - 0.125 = 0.875,
// and OutExpo is 1 - 1/32 = 0.96875. OutBack goes past 1, and InBack is its mirror image, 1 -
// 1.0876975 = -0.0876975.
INSTANTIATE_TEST_SUITE_P(Eases, EaseTable,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::OutBack, 1.0876975f},
                                           EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutSine, 0.5f},
                                           EaseCase{Ease::InSine, 0.29289322f},
                                           EaseCase{Ease::InBack, -0.0876975f},
                                           EaseCase{Ease::InOutCubic, 0.5f},
                                           EaseCase{Ease::OutExpo, 0.96875f}));

class TweenWorld : public ::testing::Test {
protected:
    // The order of these members matters: the object is made from the world, and the transform is
    // taken from the object.
    World world;
    GameObject* go = world.CreateGameObject("Thing");
    Transform& tr = go->transform();
};

// A behaviour that runs a callback in Update and samples a value in LateUpdate.
class Probe : public Behaviour {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        // Calling an empty std::function throws, and tests often set just one of the two
        // callbacks.
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate)
            onLateUpdate();
    }
};

TEST_F(TweenWorld, Tween_DefaultEaseIsOutQuad_AndEndsExactlyAtDuration) {
    int completed = 0;
    double completedAt = -1;
    Tween::Move(tr, {10, 0, 0}, 1.0f).OnComplete([&] {
        ++completed;
        completedAt = world.time().time;
    });
    RunTo(world, 0.5);
    EXPECT_NEAR(tr.position().x, 7.5f, 1e-3f); // OutQuad at half time
    // One frame before the end: the value must still be short of the target and the callback not
    // yet run.
    RunTo(world, 1.0 - kDt);
    EXPECT_LT(tr.position().x, 10.0f);
    EXPECT_EQ(completed, 0);
    RunTo(world, 1.0);
    // Compared exactly, because the last step has to land on the target and not on a rounded value
    // near it.
    EXPECT_EQ(tr.position(), Vector3(10, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(completedAt, 1.0, 1e-5);
    world.Tick(kDt);
    EXPECT_EQ(completed, 1);
    // A finished tween is also removed from the system, so finished ones do not pile up.
    EXPECT_EQ(world.GetModule<TweenSystem>()->activeCount(), 0u);
}

TEST_F(TweenWorld, Tween_ZeroDuration_AppliesOnTheNextTweenUpdateOfTheSameFrame) {
    // Made in Update: applied after routines in that frame, so LateUpdate already sees it.
    auto* probe = go->AddComponent<Probe>();
    float seenInLate = -1;
    int completed = 0;
    probe->onUpdate = [&] {
        if (world.time().frameCount == 3)
            Tween::Scale(tr, {0, 0, 0}, 0.0f).OnComplete([&] { ++completed; });
    };
    probe->onLateUpdate = [&] {
        if (world.time().frameCount == 3)
            seenInLate = tr.localScale().x;
    };
    // Two frames pass without a tween, so the third Tick is the frame numbered 3 that both
    // callbacks wait for.
    for (int i = 0; i < 2; ++i)
        world.Tick(kDt);
    EXPECT_EQ(tr.localScale(), Vector3::one());
    world.Tick(kDt);
    EXPECT_EQ(seenInLate, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenWorld, Tween_MadeInOnComplete_WaitsForTheNextFrame) {
    // A chained zero-duration tween must not be applied in the pass that completed its parent.
    Tween::MoveLocal(tr, {1, 0, 0}, 0.0f).OnComplete([&] { Tween::MoveLocal(tr, {2, 0, 0}, 0.0f); });
    world.Tick(kDt);
    // The value 1 shows that the chained tween has not run yet; it would already read 2 if the
    // same pass had picked it up.
    EXPECT_EQ(tr.localPosition().x, 1.0f);
    world.Tick(kDt);
    EXPECT_EQ(tr.localPosition().x, 2.0f);
}

TEST_F(TweenWorld, Tween_MadeAtHalfSecond_ReachesItsValueExactlyDurationLater) {
    // A bar filled from a routine-like step: started at 0.5 s over 0.3 s, full at 0.8 s.
    auto* probe = go->AddComponent<Probe>();
    bool made = false;
    probe->onUpdate = [&] {
        // Thirty steps of 1/60 may add up to slightly less than 0.5. Without the small margin, the
        // tween could start one frame late.
        if (!made && world.time().time + 1e-7 >= 0.5) {
            made = true;
            Tween::MoveLocal(tr, {0.2f, 0, 0}, 0.3f);
        }
    };
    RunTo(world, 0.5);
    // The tween exists by now but no time has passed for it, so the frame that makes it does not
    // count towards its duration.
    EXPECT_EQ(tr.localPosition().x, 0.0f);
    RunTo(world, 0.8 - kDt);
    EXPECT_LT(tr.localPosition().x, 0.2f);
    RunTo(world, 0.8);
    EXPECT_FLOAT_EQ(tr.localPosition().x, 0.2f);
}

TEST_F(TweenWorld, Tween_Delay_ReadsStartValueWhenTheDelayEnds) {
    Tween::MoveLocal(tr, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    RunTo(world, 0.25);
    EXPECT_EQ(tr.localPosition().x, 0.0f);
    tr.SetLocalPosition({4, 0, 0}); // moved by someone else before the tween starts
    RunTo(world, 0.75);
    // The start is read as 4 when the delay ends at 0.5 s, and a quarter second later half the way
    // is done: 4 + 6 * 0.5 = 7. A start read at creation would give 5.
    EXPECT_NEAR(tr.localPosition().x, 7.0f, 1e-3f);
    RunTo(world, 1.0);
    EXPECT_EQ(tr.localPosition().x, 10.0f);
}

TEST_F(TweenWorld, Tween_From_SetsTheStartAtOnce) {
    tr.SetLocalScale({1, 1, 1});
    // The target equals the current scale, so any movement seen below comes from the start value
    // given here.
    Tween::Scale(tr, {1, 1, 1}, 1.0f).SetEase(Ease::Linear).From(Vector3{0, 0, 0});
    // Holds before the first Tick, so the object is not drawn for one frame at its old scale.
    EXPECT_EQ(tr.localScale(), Vector3(0, 0, 0));
    RunTo(world, 0.5);
    EXPECT_NEAR(tr.localScale().y, 0.5f, 1e-3f);
}

TEST_F(TweenWorld, Tween_FromOfTheWrongType_IsIgnoredWithALogLine) {
    LogCapture log;
    // A scale tween works on a Vector3, so a single float does not fit. It is dropped and the
    // scale stays as it was.
    Tween::Scale(tr, {2, 2, 2}, 1.0f).From(0.5f);
    EXPECT_EQ(tr.localScale(), Vector3::one());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(TweenWorld, Tween_TargetDestroyedMidway_EndsSilently) {
    LogCapture log;
    bool completed = false;
    Tween::Move(tr, {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    RunTo(world, 0.3);
    world.Destroy(go);
    // Goes past the tween's planned end at 1.0 s, where a tween that had survived its target would
    // have called back.
    RunTo(world, 1.5);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.GetModule<TweenSystem>()->activeCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenWorld, Tween_SeveralOnOneProperty_AllRunAndTheLastMadeWritesLast) {
    // Follow-camera pattern: a new tween every frame, none stopped; the newest decides.
    Tween first = Tween::Move(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tween second;
    auto* probe = go->AddComponent<Probe>();
    probe->onUpdate = [&] {
        // A default-made Tween has no state, so the condition holds until the second one is made
        // and then keeps it from being made again.
        if (!second.state() && world.time().time + 1e-7 >= 0.5)
            second = Tween::Move(tr, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
    };
    // The second tween is now a quarter of the way from 5 to 0, which gives 5 * 0.75 = 3.75.
    RunTo(world, 0.75);
    EXPECT_TRUE(first.isActive());
    // The second read 5 (the first's value at 0.5 s) as its start; the first writes 7.5 each
    // frame now, then the second overwrites it.
    EXPECT_NEAR(tr.position().x, 5.0f * 0.75f, 1e-3f);
    // The first ends here on its own schedule; the second, started half a second later, goes on
    // until 1.5 s.
    RunTo(world, 1.0);
    EXPECT_FALSE(first.isActive());
    EXPECT_TRUE(second.isActive());
    RunTo(world, 1.5);
    EXPECT_EQ(tr.position().x, 0.0f);
    EXPECT_FALSE(second.isActive());
}

TEST_F(TweenWorld, Tween_Kill_StopsWithoutCompletion_KillCompleteJumpsToTheEnd) {
    int completed = 0;
    Tween a = Tween::MoveLocal(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    RunTo(world, 0.5);
    a.Kill();
    // Runs past the original end to show that the value stays where Kill left it, at 5.
    RunTo(world, 1.5);
    EXPECT_NEAR(tr.localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(completed, 0);

    Tween b = Tween::Scale(tr, {3, 3, 3}, 1.0f).OnComplete([&] { ++completed; });
    // Works at once, without a Tick: the end value is set and the callback runs inside the call.
    b.Kill(true);
    EXPECT_EQ(tr.localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(completed, 1);
    // The next frame must not complete it a second time.
    world.Tick(kDt);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenWorld, Tween_Rotate_TakesTheShortWayRound) {
    tr.SetEulerAngles({0, 350, 0});
    Tween::Rotate(tr, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    RunTo(world, 0.5);
    float y = tr.eulerAngles().y;
    // From 350 to 10 the short way is 20 degrees, with 0 in the middle. Rounding may give 359.99
    // instead, so the distance to the nearer of 0 and 360 is taken. The long way round would be at
    // 180.
    EXPECT_NEAR(std::min(y, 360.0f - y), 0.0f, 1e-2f);
    RunTo(world, 1.0);
    EXPECT_NEAR(tr.eulerAngles().y, 10.0f, 1e-2f);
}

TEST_F(TweenWorld, Tween_Curve_ReplacesTheEase) {
    // A curve that overshoots to 1.5 at the middle, as a pop-in scale would.
    AnimationCurve pop({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    Tween::Scale(tr, {2, 2, 2}, 1.0f).From(Vector3{0, 0, 0}).SetEase(pop);
    RunTo(world, 0.5);
    // The curve's 1.5 is applied to the way from 0 to 2 without being cut off at 1, so the scale
    // reaches 3.
    EXPECT_NEAR(tr.localScale().x, 3.0f, 1e-3f);
    RunTo(world, 1.0);
    EXPECT_EQ(tr.localScale().x, 2.0f);
}

TEST(AnimationCurveTest, Evaluate_ClampsOutsideAndInterpolatesInside) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    // Outside its keys the curve holds the nearest end value: 0 before the first key and 4 after
    // the last. Inside, the slope is 2, so 0.5 gives 1.
    EXPECT_EQ(line.Evaluate(-1), 0.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-5f);
    EXPECT_EQ(line.Evaluate(3), 4.0f);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f); // flat start
    // A curve without keys gives 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(TweenTypes, EaseAndCurve_DecodeFromData) {
    RegisterTweenTypes();
    LoadErrors errors;
    DecodeContext ctx;
    ctx.errors = &errors;
    ctx.file = "test.json";

    Ease e = Ease::Linear;
    EXPECT_TRUE(Codec<Ease>::Decode(Json("OutBack"), e, ctx, "/ease"));
    EXPECT_EQ(e, Ease::OutBack);
    EXPECT_FALSE(Codec<Ease>::Decode(Json("OutBak"), e, ctx, "/ease"));
    ASSERT_EQ(errors.size(), 1u);
    // The misspelt input does not contain "OutBack", so the message itself must bring in the
    // correct name.
    EXPECT_NE(errors.all()[0].message.find("OutBack"), std::string::npos) << errors.all()[0].message;

    AnimationCurve c;
    Json j = Json::parse(
        R"({"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]})");
    EXPECT_TRUE(Codec<AnimationCurve>::Decode(j, c, ctx, "/curve"));
    ASSERT_EQ(c.keys.size(), 2u);
    // The JSON leaves out the two outer tangents, which is accepted. Slopes of 1 on the inner side
    // make a straight line, so 0.25 gives 0.25; flat tangents would give about 0.156.
    EXPECT_NEAR(c.Evaluate(0.25f), 0.25f, 1e-5f);
}

} // namespace
} // namespace hh

namespace hh {
namespace {

TEST_F(TweenWorld, Tween_Unscaled_RunsWhileATimeScaleOfZeroHoldsTheOthers) {
    GameObject* other = world.CreateGameObject("Other");
    world.Tick(kDt);
    world.time().timeScale = 0.0f;
    Tween::MoveLocal(tr, {1, 0, 0}, 0.2f).SetUnscaled();
    Tween::MoveLocal(other->transform(), {1, 0, 0}, 0.2f);
    // Thirty frames are half a second of real time, well over the 0.2 s that the unscaled tween
    // needs.
    for (int i = 0; i < 30; ++i)
        world.Tick(kDt);
    EXPECT_EQ(tr.localPosition(), Vector3(1, 0, 0)) << "the interface moves";
    EXPECT_EQ(other->transform().localPosition(), Vector3(0, 0, 0)) << "the game holds";
    world.time().timeScale = 1.0f;
    // Fifteen frames are 0.25 s, enough for a tween that was held at its start and needs its full
    // 0.2 s now.
    for (int i = 0; i < 15; ++i)
        world.Tick(kDt);
    EXPECT_EQ(other->transform().localPosition(), Vector3(1, 0, 0)) << "and goes on afterwards";
}

} // namespace
} // namespace hh
