/*
 * Runs tweens on UI components in a bare world, stepping its clock to chosen times and comparing
 * the driven properties with values worked out from duration, delay and ease. The first test runs
 * independent tweens side by side; the second starts one tween from another's completion callback.
 */
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/RunTo.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

using test::RunTo;

TEST(UiTweens, FadeFillAndAnchorPos_DriveTheirProperties) {
    World world;
    GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* panel = world.CreateGameObject("Panel", &root->transform());
    auto* rt = panel->AddComponent<RectTransform>();
    auto* img = panel->AddComponent<Image>();
    auto* group = panel->AddComponent<CanvasGroup>();

    Tween::Fade(*img, 0.0f, 1.0f).SetEase(Ease::Linear);
    // Zero duration: the end value is expected as early as time 0, with no frame in between.
    Tween::Fade(*group, 0.25f, 0.0f);
    Tween::Fill(*img, 0.5f, 1.0f).SetEase(Ease::OutBack).From(0.0f);
    Tween::AnchorPos(*rt, {0, -300}, 1.0f).SetEase(Ease::Linear);
    RunTo(world, 0.0);
    EXPECT_EQ(group->alpha, 0.25f);
    RunTo(world, 0.5);
    EXPECT_NEAR(img->color.a, 0.5f, 1e-3f);
    // Linear, so half the time gives half the way: 0.5 * -300 = -150.
    EXPECT_NEAR(rt->anchoredPosition().y, -150.0f, 1e-2f);
    RunTo(world, 0.9);
    EXPECT_GT(img->fillAmount, 0.5f); // OutBack overshoots its end...
    EXPECT_LE(img->fillAmount, 1.0f); // ...but a fill never leaves 0..1
    RunTo(world, 1.0);
    EXPECT_EQ(img->color.a, 0.0f);
    EXPECT_EQ(img->fillAmount, 0.5f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, -300));
}

TEST(UiTweens, FadeSequence_ChainedThroughOnComplete_TakesItsFullTime) {
    // The overlay pattern: in over 0.3 s, then out over 0.3 s after a 0.5 s hold.
    World world;
    GameObject* go = world.CreateGameObject("Fade");
    auto* img = go->AddComponent<Image>();
    img->color.a = 0;
    double doneAt = -1;
    Tween::Fade(*img, 1.0f, 0.3f).OnComplete([&] {
        // Created only when the first fade completes, so the delay counts from 0.3 s and the fade
        // out spans 0.8 to 1.1 s.
        Tween::Fade(*img, 0.0f, 0.3f).SetDelay(0.5f).OnComplete([&] { doneAt = world.time().time; });
    });
    RunTo(world, 0.3);
    EXPECT_EQ(img->color.a, 1.0f);
    RunTo(world, 0.8 - kDt);
    EXPECT_EQ(img->color.a, 1.0f); // still holding
    RunTo(world, 0.95);
    // Without SetEase, progress at half time is 1 - 0.5 * 0.5 = 0.75, leaving alpha 0.25.
    EXPECT_NEAR(img->color.a, 0.25f, 0.02f); // half way, OutQuad
    RunTo(world, 1.2);
    EXPECT_EQ(img->color.a, 0.0f);
    // Stamped inside the callback, so running on to 1.2 doesn't blur it: 0.3 + 0.5 + 0.3 = 1.1.
    EXPECT_NEAR(doneAt, 1.1, 1e-4);
}

} // namespace
} // namespace hh
