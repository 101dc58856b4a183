/*
 * Runs single panels through showing and hiding and checks the states in between as well as the
 * end. The fixture spawns a panel from JSON with the animation under test, AnimOn and AnimOff
 * start the change, and stepping the fixture's clock carries the tweens on. Checks straight after
 * a call see what the call itself sets; those after a step see the tween's work. The fade overlay
 * at the end is spawned whole and driven through OnFadeWithTime.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/ActiveAnim.h"
#include "ui/FillColorAnim.h"
#include "ui/MoveAnim.h"
#include "ui/ScaleAnim.h"
#include "ui/UIFade.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

using PanelAnim = UiFixture;

constexpr const char* kMove = R"({"type": "MoveAnim", "m_hidePos": [0, -800, 0], "m_showPos": [0, 0, 0]})";

TEST_F(PanelAnim, BaseStepsRaiseShownAndLowerHiddenPanelsOnlyWhenTheStateChanges) {
    hh::GameObject* panel =
        SpawnPanel(R"({"type": "ActiveAnim", "m_hidePos": [5, 6, 0]})", "", /*active=*/false);
    ASSERT_NE(panel, nullptr);
    auto* anim = Get<ActiveAnim>(panel);
    auto* canvas = Get<hh::Canvas>(panel);
    // 3 is neither the 10 of a show nor the 0 of a hide, so a write by AnimOff would be noticed.
    // The 4 and the position (1, 1, 0) further down do the same for a repeated AnimOn.
    canvas->sortingOrder = 3;

    anim->AnimOff(); // already hidden: the canvas is left alone
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FALSE(panel->activeSelf());

    anim->AnimOn();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(canvas->sortingOrder, 10);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(panel->transform().localPosition(), (hh::Vector3{5, 6, 0}));

    panel->transform().SetLocalPosition({1, 1, 0});
    canvas->sortingOrder = 4;
    anim->AnimOn(); // already shown: neither order nor position change
    EXPECT_EQ(canvas->sortingOrder, 4);
    EXPECT_EQ(panel->transform().localPosition(), (hh::Vector3{1, 1, 0}));

    anim->AnimOff();
    EXPECT_EQ(canvas->sortingOrder, 0);
    EXPECT_FALSE(panel->activeSelf()) << "ActiveAnim hides at once";
}

TEST_F(PanelAnim, MoveAnimSlidesInAndOutInATenthOfASecondAndDeactivatesAtTheEnd) {
    hh::GameObject* panel = SpawnPanel(kMove, "", false);
    auto* anim = Get<MoveAnim>(panel);
    auto* rect = Get<hh::RectTransform>(panel);

    anim->AnimOn();
    EXPECT_EQ(rect->anchoredPosition().y, -800.0f) << "a show starts from the hidden position";
    // Half way through the 0.1 s slide; the next step brings the total to 0.11 s, just past its
    // end.
    tw.StepSeconds(0.05);
    EXPECT_GT(rect->anchoredPosition().y, -800.0f);
    EXPECT_LT(rect->anchoredPosition().y, 0.0f);
    tw.StepSeconds(0.06);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);

    // Moved off the shown position so that the 0 read after AnimOff can come only from a reset to
    // it.
    rect->SetAnchoredPosition({0, -20});
    anim->AnimOff();
    EXPECT_EQ(rect->anchoredPosition().y, 0.0f) << "a hide starts from the shown position";
    tw.StepSeconds(0.05);
    EXPECT_TRUE(panel->activeSelf());
    tw.StepSeconds(0.06);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -800.0f);
    EXPECT_FALSE(panel->activeSelf());

    anim->AnimOff(); // on a hidden panel the tween still runs and deactivates it again
    tw.StepSeconds(0.12);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PanelAnim, AShowDuringAHideKeepsThePanelOnScreen) {
    hh::GameObject* panel = SpawnPanel(kMove);
    auto* anim = Get<MoveAnim>(panel);
    hh::RectTransform* rect = Get<hh::RectTransform>(panel);
    anim->AnimOff();
    // Leaves the hide half done. Its end, still 0.05 s away, would switch the panel off within the
    // 0.2 s stepped after AnimOn if it were left to run.
    tw.StepSeconds(0.05);
    anim->AnimOn(); // the panel is still active: the base does nothing, the slide back starts
    tw.StepSeconds(0.2);
    EXPECT_TRUE(panel->activeSelf()) << "the hide that was under way no longer takes the page away";
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);
    anim->AnimOff();
    tw.StepSeconds(0.12);
    EXPECT_FALSE(panel->activeSelf()) << "a later hide still ends in a hidden panel";
}

TEST_F(PanelAnim, ScaleAnimShrinksAwayAtOnceAndGrowsBackFromItsCurrentScale) {
    hh::GameObject* panel = SpawnPanel(R"({"type": "ScaleAnim", "m_duration": 0.5, "m_hidePos": [0, 0, 0],
        "m_showPos": [0, 10, 0], "m_animLine": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}})");
    auto* anim = Get<ScaleAnim>(panel);
    hh::Transform& t = panel->transform();

    anim->AnimOff();
    EXPECT_EQ(t.localPosition().y, 10.0f);
    // The hide is over within 0.04 s, so the 0.5 s in m_duration does not apply to it.
    tw.StepSeconds(0.04);
    EXPECT_EQ(t.localScale(), hh::Vector3::zero());
    EXPECT_FALSE(panel->activeSelf());

    t.SetLocalScale({0.5f, 0.5f, 0.5f}); // caught half shrunk
    anim->AnimOn();
    EXPECT_TRUE(panel->activeSelf());
    // One frame into the show the scale must still be at least 0.5; a show that began again from
    // zero would read less this early.
    tw.Step(1);
    EXPECT_GE(t.localScale().x, 0.5f);
    tw.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
}

TEST_F(PanelAnim, FillColorAnimFadesToThirtyPercentOnHideAndBackToOpaqueOnShow) {
    hh::GameObject* panel =
        SpawnPanel(R"({"type": "FillColorAnim", "m_fillPanel": {"ref": "Panel", "component": "Image"}})");
    ASSERT_NE(panel, nullptr);
    auto* anim = Get<FillColorAnim>(panel);
    auto* image = Get<hh::Image>(panel);

    anim->AnimOff();
    // Brackets the length of the fade: the panel is still active at 0.45 s and has gone by 0.52 s.
    tw.StepSeconds(0.45);
    EXPECT_TRUE(panel->activeSelf());
    tw.StepSeconds(0.07);
    EXPECT_FLOAT_EQ(image->color.a, 0.3f);
    EXPECT_FALSE(panel->activeSelf());

    anim->AnimOn();
    EXPECT_FLOAT_EQ(image->color.a, 0.3f) << "the alpha stays until the next show's zero-length tween";
    tw.Step(1);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

TEST_F(PanelAnim, FadeOverlayBlocksTouchesForTheWholeFadeInHoldAndFadeOut) {
    hh::GameObject* root =
        tw.Spawn(R"({"name": "Fade", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "Image", "color": [0, 0, 0, 1]}, {"type": "CanvasGroup", "interactable": false, "blocksRaycasts": false},
        {"type": "UIFade", "m_fadeColor": [1, 0, 0, 1], "m_fadeImg": {"ref": "", "component": "Image"},
         "m_canvansGroup": {"ref": "", "component": "CanvasGroup"}}]})");
    ASSERT_NE(root, nullptr);
    auto* fade = Get<UIFade>(root);
    auto* image = Get<hh::Image>(root);
    auto* group = Get<hh::CanvasGroup>(root);
    // The image is spawned black and opaque; these frames let UIFade give it the red of
    // m_fadeColor at zero alpha.
    tw.Step(2);
    EXPECT_EQ(image->color.r, 1.0f);
    EXPECT_EQ(image->color.a, 0.0f);

    for (float hold : {0.0f, 0.4f}) {
        SCOPED_TRACE(hold);
        fade->OnFadeWithTime(hold);
        EXPECT_TRUE(group->blocksRaycasts);
        EXPECT_TRUE(group->interactable);
        // The checks fall at 0.31, 0.56 and 0.66 s, each put off by the hold: 0.71, 0.96 and 1.06
        // s for a hold of 0.4. Touches must be blocked at the first two and let through at the
        // third. The second pass also shows that the same overlay can fade again.
        tw.StepSeconds(0.31 + hold);
        EXPECT_TRUE(group->blocksRaycasts);
        tw.StepSeconds(0.25);
        EXPECT_TRUE(group->blocksRaycasts);
        tw.StepSeconds(0.1);
        EXPECT_FALSE(group->blocksRaycasts);
        EXPECT_FALSE(group->interactable);
        EXPECT_EQ(image->color.a, 0.0f);
    }
}

} // namespace
} // namespace uitest
