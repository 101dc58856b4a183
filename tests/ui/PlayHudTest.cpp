// The play HUD of the shipped scene as it is drawn: the bar's width follows the furnished share,
// the requirement panel lays every kind still needed side by side, the alert marker sorts above
// the HUD, and the joystick shows while the player steers.
#include "PlaySceneWorld.h"
#include "flow/GameManager.h"
#include "loot/MaskObstacles.h"
#include "loot/Obstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "loot/RequireBox.h"
#include "loot/RequireUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/UIPlay.h"

namespace hudtest {
namespace {

TEST(PlayHud, ProgressBarIsDrawnInProportionToTheSlotsFilledAndEasesThere) {
    PlaySceneWorld s(1, {540, 960});
    s.PressPlay();
    s.Tick(30);
    hh::Image* bar = s.Find("UIManager/UIPlay/ProgressFrame/Progress")->GetComponent<hh::Image>();
    // The full width is that of the bar's own rectangle, whatever its fill; Drawn measures the
    // mesh with the fill applied, and the two are compared from here on.
    const float full = PlaySceneWorld::OnScreen(*bar->GetComponent<hh::RectTransform>()).width;
    ASSERT_GT(full, 100.0f);
    EXPECT_EQ(PlaySceneWorld::Drawn(*bar).width, 0.0f) << "nothing placed, nothing drawn";

    Place(*s.world, 0);
    s.Tick(15); // a quarter second: the bar has covered 1 - (1 - 3/60)^15 of the way
    // Each frame closes 3/60 = 5% of the gap that is left, so 0.95^15, about 0.46, remains after
    // 15 frames and the bar stands at about 54% of a third. After the 120 frames that follow about
    // 0.1% of the gap is left, well inside the one-pixel tolerance.
    EXPECT_NEAR(PlaySceneWorld::Drawn(*bar).width, full / 3 * (1 - std::pow(0.95f, 15.0f)), 1.0f);
    s.Tick(120);
    EXPECT_NEAR(PlaySceneWorld::Drawn(*bar).width, full / 3, 1.0f);

    Place(*s.world, 1);
    Place(*s.world, 2);
    s.Tick(180);
    EXPECT_NEAR(PlaySceneWorld::Drawn(*bar).width, full, 1.0f);
}

struct ScreenCase {
    float w, h;
};

// Run once for each screen size, two upright and one wide, since the row must fit and stay centred
// on both shapes.
class RequirePanel : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(RequirePanel, EveryKindStillNeededSideBySideLegibleAndUpdatedAsItemsComeAndGo) {
    PlaySceneWorld s(18, {GetParam().w, GetParam().h}); // eight slots of eight kinds
    s.PressPlay();
    s.Tick(2);
    RequireUI* panel = RequireUI::Instance.get();
    ASSERT_NE(panel, nullptr);
    // Turns the panel's own units into screen pixels, so that the font size below can be held
    // against a pixel height.
    const float scale = panel->transform().lossyScale().x;
    // Skips null entries and boxes that are switched off. The order of requireBoxs is kept, and
    // checkRow relies on it running from left to right.
    auto shown = [&] {
        std::vector<RequireBox*> out;
        for (const auto& box : panel->requireBoxs)
            if (box && box->gameObject().activeInHierarchy())
                out.push_back(box.get());
        return out;
    };
    auto checkRow = [&](size_t expected) {
        std::vector<RequireBox*> boxes = shown();
        // An ASSERT in this lambda leaves the lambda, not the test. It also keeps front() and
        // back() from being called on an empty list, as the expected counts are 7 and 8.
        ASSERT_EQ(boxes.size(), expected);
        hh::Rect first = PlaySceneWorld::OnScreen(boxes.front()->gameObject());
        hh::Rect last = PlaySceneWorld::OnScreen(boxes.back()->gameObject());
        for (size_t i = 0; i < boxes.size(); ++i) {
            hh::Rect r = PlaySceneWorld::OnScreen(boxes[i]->gameObject());
            EXPECT_NEAR(r.y, first.y, 0.01f) << "entry " << i << " is in the same row";
            if (i > 0) {
                // The left edge must not come before the right edge of the previous box, which
                // covers both the order and the absence of overlap.
                EXPECT_GE(r.x, PlaySceneWorld::OnScreen(boxes[i - 1]->gameObject()).max().x) << "entry " << i;
            }
            EXPECT_GE(r.x, 0.0f);
            EXPECT_LE(r.max().x, GetParam().w);
            ASSERT_TRUE(boxes[i]->icon && boxes[i]->icon->sprite.get()) << "entry " << i << " has its icon";
            EXPECT_EQ(boxes[i]->icon->sprite.get(), boxes[i]->Icon());
            // A count at least 18 pixels high, on its own badge.
            EXPECT_GE(static_cast<float>(boxes[i]->txtName->fontSize) * scale, 18.0f);
            EXPECT_EQ(boxes[i]->txtName->text, std::to_string(boxes[i]->Amount()));
        }
        // The row is centred on the screen.
        EXPECT_NEAR((first.x + last.max().x) * 0.5f, GetParam().w * 0.5f, 1.0f);
    };
    checkRow(8);

    RealObstacles* item = Place(*s.world, 0);
    s.Tick();
    checkRow(7);
    // The thief takes it out of the home again: the entry comes back.
    PlayerHome::I()->RemoveRealObstacles(item);
    // The home and the panel are told separately that the item has gone; the row then returns from
    // 7 entries to 8.
    panel->UpdateUI(item, false);
    s.Tick();
    checkRow(8);
}

INSTANTIATE_TEST_SUITE_P(Screens, RequirePanel,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920},
                                           ScreenCase{1920, 1080}));

TEST(PlayHud, StaysCompactAtTheTopAndTheAlertMarkerSortsAboveIt) {
    PlaySceneWorld s(18, {540, 960});
    s.PressPlay();
    s.Tick(2);
    // Starts at the screen's height and falls to the lowest bottom edge of the three, y running
    // upwards from the bottom. That edge must lie above 960 * 0.82 = 787.2, which leaves the HUD
    // the top 172.8 pixels.
    float lowest = 960;
    for (const char* path : {"UIManager/UIPlay/ProgressFrame", "UIManager/UIPlay/Require",
                             "UIManager/UIPlay/SettingMenu/MenuButton"})
        lowest = std::min(lowest, PlaySceneWorld::OnScreen(*s.Find(path)).y);
    EXPECT_GT(lowest, 960 * 0.82f) << "the HUD takes less than a fifth of the screen";
    const hh::Canvas* hud = s.Find("UIManager/UIPlay")->GetComponent<hh::Canvas>();
    const hh::Canvas* combat = s.Find("CombatCanvas")->GetComponent<hh::Canvas>();
    EXPECT_GT(combat->effectiveSortingOrder(), hud->effectiveSortingOrder());
}

TEST(PlayHud, JoystickRingAndKnobShowWhileSteeringOnly) {
    PlaySceneWorld s(1, {540, 960});
    s.Tick(2);
    UIPlay* hud = s.Find("UIManager/UIPlay")->GetComponent<UIPlay>();
    s.Send(hh::InputEvent::Type::TouchDown, {100, 100});
    EXPECT_FALSE(hud->borderJoyStick->activeInHierarchy()) << "no ring before play";
    s.Send(hh::InputEvent::Type::TouchUp, {100, 100});

    s.PressPlay();
    s.Send(hh::InputEvent::Type::TouchDown, {270, 300});
    ASSERT_TRUE(hud->borderJoyStick->activeInHierarchy());
    EXPECT_NEAR(hud->borderJoyStick->transform().position().x, 270, 0.01f);
    EXPECT_NEAR(hud->borderJoyStick->transform().position().y, 300, 0.01f);
    // The finger goes straight up by 100 pixels, so the knob's x must stay as it was. Its distance
    // from the ring's centre comes from offsetJoyStick, scaled to pixels, and not from the 100.
    s.Send(hh::InputEvent::Type::TouchMove, {270, 400});
    s.Tick();
    hh::Vector3 knob = hud->circleJoyStick->transform().position();
    const float scale = hud->transform().lossyScale().x;
    EXPECT_NEAR(knob.x, 270, 0.01f);
    EXPECT_NEAR(knob.y, 300 + hud->offsetJoyStick * scale, 0.01f)
        << "towards the finger, by the HUD's offset";
    s.Send(hh::InputEvent::Type::TouchUp, {270, 400});
    s.Tick();
    EXPECT_FALSE(hud->borderJoyStick->activeInHierarchy());
}

} // namespace
} // namespace hudtest
