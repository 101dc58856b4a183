/*
 * Builds a small two-page UI from JSON text and steps game time through it to check the loading
 * page's schedule: the bar's fills, the circle's turn, the caption's cycle and the hand-over to
 * the start page. Each test first calls Spawn to choose the bar or the circle variant, then At
 * with rising times, and reads the widgets through the page's own references. Most checks come in
 * pairs just before and just after a due moment, so a change that shifts the schedule by a tenth
 * of a second fails.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIAwake.h"
#include "ui/UIManager.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

// A manager that opens on the loading page, with a start page to hand over to.
class LoadingPage : public UiFixture {
protected:
    // The flag is spliced into the JSON as a bare true or false between two raw strings. Frame and
    // Spinner start inactive, so finding one active shows that the page switched it on. References
    // inside the JSON leave out the root's name, while FindByPath needs it. Returns null when the
    // spawn fails.
    UIAwake* Spawn(bool bar) {
        hh::GameObject* root = tw.Spawn(R"({"name": "UIManager", "components": [{"type": "RectTransform"},
            {"type": "Canvas"}, {"type": "UIManager", "m_IsNeedDestroy": true, "m_UIMode": "Awake",
             "m_listUIPage": [{"ref": "UIAwake", "component": "UIAwake"}, {"ref": "UIStart", "component": "UIStart"}]}],
          "children": [
            {"name": "UIAwake", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "ActiveAnim"},
              {"type": "UIConfig", "m_type": "UIAwake", "m_anim": {"ref": "UIAwake", "component": "ActiveAnim"}},
              {"type": "UIAwake", "m_isLoadingBar": )" +
                                        std::string(bar ? "true" : "false") + R"(,
               "m_loaddingBar": {"ref": "UIAwake/Frame/Bar", "component": "Image"},
               "m_loaddingCircle": {"ref": "UIAwake/Spinner/Circle", "component": "Image"},
               "m_loadingText": {"ref": "UIAwake/Caption", "component": "Text"}}],
             "children": [
               {"name": "Frame", "active": false, "children": [{"name": "Bar", "components": [{"type": "Image"}]}]},
               {"name": "Spinner", "active": false, "children": [{"name": "Circle", "components": [{"type": "Image"}]}]},
               {"name": "Caption", "components": [{"type": "Text", "text": "..."}]}]},
            {"name": "UIStart", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "ActiveAnim"},
              {"type": "UIConfig", "m_type": "UIStart", "m_anim": {"ref": "UIStart", "component": "ActiveAnim"}},
              {"type": "UIStart"}]}]})");
        return root ? root->transform().Find("UIAwake")->gameObject().GetComponent<UIAwake>() : nullptr;
    }
    bool StartShown() { return tw->FindByPath("UIManager/UIStart")->activeSelf(); }
    // Runs to `t` seconds from the scene's start (the frame times add up exactly enough).
    void At(double t) { tw.StepSeconds(t - tw->time().time); }
};

// The hand-over is due at 3.5 s, so 3.45 must still show the loading page and 3.55 the start page.
TEST_F(LoadingPage, BarFillsOnScheduleAndHandsOverAtThreeAndAHalfSeconds) {
    UIAwake* page = Spawn(true);
    ASSERT_NE(page, nullptr);
    hh::Image* bar = page->m_loaddingBar.get();
    EXPECT_TRUE(bar->transform().parent()->gameObject().activeSelf());
    // Each step fills over 0.3 s: half way through it the bar is between the two marks.
    struct Mark {
        double t;
        float low, high; // equal: the bar is there; else strictly between them
    };
    // The fills start at 0.5, 1.5 and 3.0 s. The first is sampled at 0.45 (not begun), 0.65 (half
    // way) and 0.85 (0.05 s after its end at 0.8).
    for (Mark m :
         {Mark{0.45, 0.0f, 0.0f}, Mark{0.65, 0.0f, 0.2f}, Mark{0.85, 0.2f, 0.2f}, Mark{1.65, 0.2f, 0.7f},
          Mark{1.85, 0.7f, 0.7f}, Mark{3.15, 0.7f, 1.0f}, Mark{3.35, 1.0f, 1.0f}}) {
        At(m.t);
        if (m.low == m.high) {
            EXPECT_NEAR(bar->fillAmount, m.low, 1e-4f) << "at " << m.t;
        } else {
            // The margin keeps a bar resting on either mark from passing as one that is moving.
            EXPECT_GT(bar->fillAmount, m.low + 1e-3f) << "at " << m.t;
            EXPECT_LT(bar->fillAmount, m.high - 1e-3f) << "at " << m.t;
        }
    }
    At(3.45);
    EXPECT_FALSE(StartShown());
    EXPECT_TRUE(page->gameObject().activeSelf());
    At(3.55);
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_FALSE(bar->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(bar->fillAmount, 0.0f) << "emptied when the page goes";
}

TEST_F(LoadingPage, CircleTurnsHalfATurnASecondAndHandsOverAfterItsLoadingTime) {
    UIAwake* page = Spawn(false);
    hh::Transform& spinner = *page->m_loaddingCircle->transform().parent();
    EXPECT_TRUE(spinner.gameObject().activeSelf());
    // Half a second at 180 degrees a second is 90 degrees clockwise, which reads as 360 - 90 =
    // 270. The tolerance of 3.5 covers one frame of 1/60 s, which turns 3 degrees.
    At(0.5);
    // Half a turn a second, clockwise on screen, from the first frame after the page shows.
    EXPECT_NEAR(spinner.localEulerAngles().z, 270.0f, 3.5f);
    // The circle variant hands over at 3.0 s, half a second sooner than the bar variant.
    At(2.95);
    EXPECT_FALSE(StartShown());
    At(3.05);
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(spinner.gameObject().activeSelf());
}

TEST_F(LoadingPage, CaptionCyclesEveryThreeTenthsUntilThePageGoes) {
    UIAwake* page = Spawn(true);
    hh::Text* caption = page->m_loadingText.get();
    At(0.25);
    EXPECT_EQ(caption->text, "...") << "nothing new in the first 0.3 s";
    // Four captions make a cycle; the last two entries check that it wraps round to the first.
    const char* cycle[] = {"Loading", "Loading .", "Loading ..", "Loading ...", "Loading", "Loading ."};
    for (int i = 0; i < 6; ++i) {
        // Samples fall 0.05 s after each change: step 0 at 0.35 for the change at 0.3, step 5 at
        // 1.85 for the one at 1.8.
        At(0.35 + 0.3 * i);
        EXPECT_EQ(caption->text, cycle[i]) << "step " << i;
    }
}

TEST_F(LoadingPage, DeactivatedBeforeTheEndItNeverHandsOverAndStartsOverWhenShownAgain) {
    UIAwake* page = Spawn(true);
    At(1.0);
    page->gameObject().SetActive(false);
    // Past 3.5 s, when the hand-over would have come had the page stayed active.
    At(4.0);
    EXPECT_FALSE(StartShown());
    page->gameObject().SetActive(true);
    // Checked before any frame runs: showing the page must itself empty the bar, which had reached
    // 0.2 before it was hidden.
    EXPECT_EQ(page->m_loaddingBar->fillAmount, 0.0f);
    At(4.8);
    EXPECT_EQ(page->m_loaddingBar->fillAmount, 0.2f) << "its own 0.5 s wait and 0.3 s fill again";
    // Shown again at 4.0, the page is due to hand over at 4.0 + 3.5 = 7.5 s.
    At(7.55);
    EXPECT_TRUE(StartShown());
}

} // namespace
} // namespace uitest
