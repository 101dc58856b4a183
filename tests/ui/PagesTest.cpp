// The pages of the shipped scene as a player reads them: what the start page offers, that the
// HUD and the start page never overlap once PLAY is pressed, what the complete and game-over
// pages say, and that the tutorial hint stays under the pages.
#include "PlaySceneWorld.h"
#include "flow/GameManager.h"
#include "flow/LevelLoader.h"
#include "platform/gl/UiGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/LoseCause.h"
#include "ui/UIConfetti.h"
#include "ui/UIStart.h"

#include <fstream>
#include <sstream>

namespace hudtest {
namespace {

// A missing object or text component gives a marker holding the path instead of a crash, so a
// failed comparison names what was not found.
std::string TextAt(PlaySceneWorld& s, const std::string& path) {
    hh::GameObject* go = s.Find(path);
    hh::Text* t = go ? go->GetComponent<hh::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
}

// Screen rectangles of every visible graphic under `path`.
std::vector<hh::Rect> Drawn(PlaySceneWorld& s, const std::string& path) {
    // Visible means enabled with an alpha above 0.01, so fully faded graphics do not count. The
    // object at `path` must exist.
    std::vector<hh::Rect> out;
    for (hh::Graphic* g : s.Find(path)->GetComponentsInChildren<hh::Graphic>())
        if (g->isEnabled() && g->color.a > 0.01f)
            out.push_back(PlaySceneWorld::OnScreen(*g->GetComponent<hh::RectTransform>()));
    return out;
}

// Half a unit of slack on each side lets neighbours touch. If `a` ends at x = 100, a `b` starting
// at 99.6 does not overlap it (99.6 is not below 99.5), while one starting at 99 does, provided
// they also meet in y.
bool Overlap(const hh::Rect& a, const hh::Rect& b) {
    return a.x < b.max().x - 0.5f && b.x < a.max().x - 0.5f && a.y < b.max().y - 0.5f &&
           b.y < a.max().y - 0.5f;
}

TEST(StartPage, OffersPlaySettingsStoreHomeAndColourAndShowsTheLevel) {
    PlaySceneWorld s(4, {540, 960});
    s.RunUntil(4.0); // past the loading page
    ASSERT_TRUE(s.Active("UIManager/UIStart"));
    UIStart* page = s.Find("UIManager/UIStart")->GetComponent<UIStart>();
    EXPECT_EQ(page->m_txtLevel->text, "4");
    EXPECT_NE(TextAt(s, "UIManager/UIStart/TapToPlay").find("PLAY"), std::string::npos);
    EXPECT_NE(TextAt(s, "UIManager/UIStart/TapToPlay").find("drag"), std::string::npos)
        << "the hint names the controls";
    hh::UiSystem& ui = hh::UiSystem::Of(*s.world);
    // Asks the UI system which button takes a press at the centre of where `b` is drawn, so a
    // button covered by another one gives a different answer than itself.
    auto pressed = [&](const hh::Button* b) {
        hh::Rect r = PlaySceneWorld::OnScreen(*b->GetComponent<hh::RectTransform>());
        return ui.ButtonAt(*s.world, r.center());
    };
    EXPECT_EQ(pressed(page->m_btnStart.get()), page->m_btnStart.get());
    EXPECT_EQ(pressed(page->m_btnSetting.get()), page->m_btnSetting.get());
    for (const hh::Button* extra : {page->m_btn_Store.get(), page->m_btnHome.get(), page->m_btnColor.get()}) {
        ASSERT_NE(extra, nullptr) << "every button of the page is there";
        EXPECT_TRUE(extra->gameObject().activeInHierarchy());
        EXPECT_EQ(pressed(extra), extra) << extra->gameObject().name() << " takes its press";
        EXPECT_EQ(extra->GetComponent<hh::Graphic>()->color.a, 1.0f)
            << extra->gameObject().name() << " looks live";
    }
}

TEST(StartPage, AfterPlayOnlyTheDragHintStaysAndNothingOfItLiesUnderTheHud) {
    PlaySceneWorld s(10, {540, 960});
    s.PressPlay();
    s.Tick(2);
    ASSERT_TRUE(GameManager::I->IsGamePreparing());
    ASSERT_TRUE(s.Active("UIManager/UIStart/DragToMove"));
    std::vector<hh::Rect> hud = Drawn(s, "UIManager/UIPlay");
    // Without this an empty HUD would let the nested loops below pass with nothing compared.
    ASSERT_FALSE(hud.empty());
    std::vector<hh::Rect> page = Drawn(s, "UIManager/UIStart");
    // The backdrop is recognised by its size: 539 by 959 is one unit short of the 540 by 960
    // screen, which leaves room for rounding. Both sides must reach the limit, so a full-width
    // strip is still checked.
    for (const hh::Rect& p : page)
        for (const hh::Rect& h : hud) {
            // The page's own backdrop covers the screen by design; its elements must stay clear.
            if (p.width >= 539 && p.height >= 959)
                continue;
            EXPECT_FALSE(Overlap(p, h))
                << "a start-page element at " << p.x << "," << p.y << " lies under the HUD";
        }
    EXPECT_FALSE(s.Active("UIManager/UIStart/Menu/ButtonSetting")) << "one settings button at a time";
}

TEST(StartPage, TutorialHintSortsUnderTheLoadingAndSettingsPages) {
    PlaySceneWorld s(1, {540, 960});
    s.Tick();
    ASSERT_TRUE(s.Active("UIManager/UIAwake"));
    ASSERT_TRUE(s.Active("TutorialCanvas/Hint"));
    // Compares effective orders, the ones that count when canvases are sorted; the lower one lies
    // beneath.
    auto order = [&](const char* path) {
        return s.Find(path)->GetComponent<hh::Canvas>()->effectiveSortingOrder();
    };
    EXPECT_LT(order("TutorialCanvas"), order("UIManager/UIAwake"));
    s.PressPlay(); // waits for the start page first
    s.Send(hh::InputEvent::Type::Click, {}, "UIManager/UIPlay/SettingMenu/MenuButton");
    s.Tick();
    if (s.Active("UIManager/UISetting")) {
        EXPECT_LT(order("TutorialCanvas"), order("UIManager/UISetting"));
    }
}

class CompletePage : public ::testing::TestWithParam<int> {};

TEST_P(CompletePage, SaysWhichLevelWasWonOrThatEveryLevelIsDone) {
    const int level = GetParam();
    PlaySceneWorld s(level, {540, 960});
    s.PressPlay();
    // The first touch takes the level from Preparing to Playing; the D key queued after it then
    // wins the level at once, with no need to play it through.
    s.Send(hh::InputEvent::Type::TouchDown, {270, 300});
    s.Send(hh::InputEvent::Type::TouchUp, {270, 300});
    hh::InputEvent d;
    d.type = hh::InputEvent::Type::KeyDown;
    d.key = hh::KeyCode::D;
    s.world->input().Queue(d);
    s.Tick(20);
    ASSERT_TRUE(GameManager::I->IsGameWin());
    ASSERT_TRUE(s.Active("UIManager/UIComplete"));
    // Counted from the level list rather than asked of the loader, whose own answer turns to
    // "last" one level early. With 30 levels, 29 still expects "Level 29 complete!" and only 30
    // expects "Every level done!".
    const bool last = level == static_cast<int>(LevelLoader::I()->levels.size());
    EXPECT_EQ(TextAt(s, "UIManager/UIComplete/Title"),
              last ? "Every level done!" : "Level " + std::to_string(level) + " complete!");
    EXPECT_EQ(TextAt(s, "UIManager/UIComplete/NextLevel/Label"), last ? "Play again" : "Next level");
    EXPECT_NE(TextAt(s, "UIManager/UIComplete/Items"), "");

    // The confetti is drawn after (in front of) the page's dimmed overlay.
    UIConfetti* confetti = s.Find("UIManager/UIComplete/Confetti")->GetComponent<UIConfetti>();
    // Live pieces are needed here, or the search below would have no confetti vertices to find.
    EXPECT_GT(confetti->live(), 0);
    std::vector<hh::DrawVertex> v;
    std::vector<hh::UiBatch> batches;
    // The vertices come out in drawing order, so a higher index means drawn later and therefore in
    // front.
    hh::UiGeometry::Build(*s.world, nullptr, v, batches);
    const hh::Color overlay = s.Find("UIManager/UIComplete")->GetComponent<hh::Image>()->color;
    // overlayAt starts at v.size(), meaning not found, and keeps the first match; lastConfetti
    // keeps moving to the latest match.
    size_t overlayAt = v.size(), lastConfetti = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (overlayAt == v.size() && std::fabs(v[i].a - overlay.a) < 1e-3f && v[i].r == overlay.r)
            overlayAt = i;
        // Confetti is matched on red, green and blue only; alpha is left out, so a piece's
        // transparency does not matter.
        for (const hh::Color& c : confetti->colors)
            if (v[i].r == c.r && v[i].g == c.g && v[i].b == c.b)
                lastConfetti = i;
    }
    // Proves that the overlay was found. Missing confetti fails the next check instead, since
    // lastConfetti would still be 0 and 0 is never greater than an index.
    ASSERT_LT(overlayAt, v.size());
    EXPECT_GT(lastConfetti, overlayAt);
}

TEST(CompletePageCount, CountsThePiecesInOneByOne) {
    PlaySceneWorld s(1, {540, 960});
    s.PressPlay();
    s.Send(hh::InputEvent::Type::TouchDown, {270, 300});
    for (int i = 0; i < 3; ++i)
        Place(*s.world, i);
    // Called directly rather than through the D key, so the win comes with exactly the three
    // pieces placed above.
    GameManager::I->OnWin();
    s.Tick();
    EXPECT_EQ(TextAt(s, "UIManager/UIComplete/Items"), "0 of 3 pieces home");
    // RunUntil takes an absolute time, hence the current time is added. The count reads 0 on the
    // first frame, 1 after 0.2 s and all 3 after a further 0.5 s.
    s.RunUntil(s.world->time().time + 0.2);
    EXPECT_EQ(TextAt(s, "UIManager/UIComplete/Items"), "1 of 3 pieces home");
    s.RunUntil(s.world->time().time + 0.5);
    EXPECT_EQ(TextAt(s, "UIManager/UIComplete/Items"), "3 of 3 pieces home");
}

// 9: the level loader's own answer is already "last" after the level before the last.
INSTANTIATE_TEST_SUITE_P(Levels, CompletePage, ::testing::Values(3, 29, 30));

// Each case has its own scope, so the first world is gone before the second is built; both are
// reached through the same GameManager::I.
TEST(GameOverPage, SaysWhoCaughtTheThiefOrThatACameraSawHim) {
    {
        PlaySceneWorld s(1, {540, 960});
        hh::TouchScript* script = s.PlayScript("level01-caught.txt");
        ASSERT_TRUE(script);
        // Long enough for the recorded touches to play out and the thief to be caught.
        s.RunUntil(12);
        ASSERT_TRUE(GameManager::I->IsGameLose());
        ASSERT_TRUE(s.Active("UIManager/UIGameOver"));
        EXPECT_EQ(TextAt(s, "UIManager/UIGameOver/Reason"), "Neighbour caught you with the loot");
        // The chase's alert marker is gone rather than drawn over the page.
        hh::GameObject* combat = s.Find("CombatCanvas");
        // Checks each child of the canvas in the hierarchy, so a marker hidden through its parent
        // also counts as gone.
        for (hh::Transform* marker : combat->transform().children())
            EXPECT_FALSE(marker->gameObject().activeInHierarchy()) << marker->gameObject().name();
        // The script was feeding this world its input; it is taken out before the world is
        // destroyed at the end of the scope.
        s.world->RemoveInputSource(script);
    }
    {
        PlaySceneWorld s(3, {540, 960});
        s.PressPlay();
        s.Send(hh::InputEvent::Type::TouchDown, {270, 300});
        // The cause is set before OnLose, so that it is already in place when the loss brings up
        // the page that words it. No camera has to see the thief for this.
        LoseCause::Set(LoseCause::Kind::Camera);
        GameManager::I->OnLose();
        s.Tick();
        EXPECT_EQ(TextAt(s, "UIManager/UIGameOver/Reason"), "A security camera saw you");
    }
}

} // namespace
} // namespace hudtest
