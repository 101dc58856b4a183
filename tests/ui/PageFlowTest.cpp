// The page flow of a level, driven through the shipped play scene as a person drives it: taps
// on the buttons where they are drawn (only when a tap there would reach them), touches and keys.
#include "flow/GameManager.h"
#include "flow/LevelLoader.h"
#include "flow/ShippedGame.h"
#include "hazards/SecurityCamera.h"
#include "neighbours/NeighBors.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/TouchScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/MainChar.h"
#include "profile/LevelOverride.h"
#include "profile/UserDataManager.h"
#include "ui/SettingMenuHelpers.h"
#include "wrecker/Destructor.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

// The scripts lie outside the assets folder, so the path climbs one level out of it first.
const std::string kScripts = std::string(HH_ASSETS_DIR) + "/../tests/scripts";
constexpr float kFrame = 1.0f / 60.0f;

// A finger and a keyboard the test uses between frames; events go in at the next frame.
class Hand : public hh::InputSource {
public:
    void Queue(hh::InputEvent e) { m_events.push_back(std::move(e)); }
    // Hands over what was queued since the last frame, in order, then forgets it so that no event
    // is delivered twice. A press and a release queued together therefore arrive in the same
    // frame.
    void Poll(double, hh::InputState& input) override {
        for (hh::InputEvent& e : m_events)
            input.Queue(std::move(e));
        m_events.clear();
    }

private:
    std::vector<hh::InputEvent> m_events;
};

// Fixture that opens the shipped game, gives it two input sources and offers helpers that act and
// look as a player would. The script from Play and the test's own Hand feed the same world, so a
// test can let a script run and then take over by hand.
class PageFlow : public ::testing::Test, protected hh::test::ShippedGame {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the world without checking it.
        ASSERT_TRUE(OpenShippedGame());
        world->AddInputSource(&hand);
    }
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : log.Lines())
                std::printf("log: %s\n", line.c_str());
        // The game is closed here, while hand and input still exist, because the world was given
        // plain pointers to both. The log is printed before that, and only for a failed test.
        CloseShippedGame();
    }

    // Loads the start scene with the script's touches as a second input source. Tests that do
    // everything through Hand call it with no script. A failed ASSERT here leaves this helper, not
    // the test that called it.
    void Play(const std::string& script = "") {
        hh::Result<hh::TouchScript> parsed = hh::TouchScript::Parse(script);
        ASSERT_TRUE(parsed);
        input = std::make_unique<hh::TouchScript>(std::move(parsed).value());
        world->AddInputSource(input.get());
        ASSERT_TRUE(world->LoadSceneNow(settings.startScene));
    }
    // Steps on past any outcome: the pages go on after a win or a loss.
    void RunUntil(double seconds) {
        // Takes an absolute game time, which runs on across scene loads. Game time stands still
        // while the game is paused, so this loop would not end then; use RunFor there.
        while (world->time().time + 1e-6 < seconds)
            world->Tick(kFrame);
    }
    void RunFor(double seconds) {
        // Counts frames instead of reading the clock, so it also works during a pause. The half
        // rounds to the nearest frame: 0.2 s is 12 frames, and 3 * kFrame is 3 even if the product
        // falls a hair short.
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f)
            world->Tick(kFrame);
    }
    bool Active(const std::string& path) {
        hh::GameObject* go = world->FindByPath(path);
        // A path that finds nothing counts as inactive, so a false result does not show that the
        // object exists.
        return go && go->activeInHierarchy();
    }
    bool Built(const std::string& level) {
        for (hh::GameObject* r : world->roots())
            if (r->name() == level && !r->isDestroyed())
                return true;
        return false;
    }
    size_t Index(const std::string& line) {
        std::vector<std::string> lines = log.Lines();
        // Gives the place of the first exact match, or the number of lines if there is none. A
        // missing line thus sorts after the others, which is why a chain of order checks ends by
        // comparing the last one with the line count.
        return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Where the button at `path` is drawn, and whether a tap there reaches it (nothing on top).
    bool Tappable(const std::string& path, hh::Vector2* at = nullptr) {
        hh::GameObject* go = world->FindByPath(path);
        hh::Button* button = go ? go->GetComponent<hh::Button>() : nullptr;
        if (!button || !go->activeInHierarchy())
            return false;
        hh::Vector3 c = go->GetComponent<hh::RectTransform>()->WorldCenter();
        // The position is handed back even when something covers the button, so that Tap can name
        // what lies on top. It is left untouched when the button is missing or inactive.
        if (at)
            *at = {c.x, c.y};
        return hh::UiSystem::Of(*world).ButtonAt(*world, {c.x, c.y}) == button;
    }
    // A person waits until the button shows and holds still (a page slides or scales in), then
    // taps it.
    void Tap(const std::string& path, double patience = 2.0) {
        // Patience is measured in unscaled time, which goes on during a pause; with game time the
        // wait for a button on the settings page would never run out.
        const double until = world->time().unscaledTime + patience;
        hh::Vector2 at, before{-1, -1};
        // The button must be reachable and at the same place as one frame earlier. The first look
        // compares with (-1, -1), a place no button is expected at, so at least one frame normally
        // passes before the tap.
        while (!(Tappable(path, &at) && at == before) && world->time().unscaledTime < until) {
            before = at;
            world->Tick(kFrame);
        }
        // The loop also ends when patience runs out, so the button is tested once more before it
        // is touched.
        ASSERT_TRUE(Tappable(path, &at))
            << path << " cannot be tapped; on top: " << NameAt(at) << " at " << world->time().time << " s";
        Touch(hh::InputEvent::Type::TouchDown, at);
        Touch(hh::InputEvent::Type::TouchUp, at);
        // The queued touch is read at the next frame; the other two give the page time to act on
        // it.
        RunFor(3 * kFrame);
    }
    std::string NameAt(hh::Vector2 at) {
        hh::GameObject* top = hh::UiSystem::Of(*world).RaycastTop(*world, at);
        return top ? top->name() : "nothing";
    }
    void Touch(hh::InputEvent::Type type, hh::Vector2 at) {
        hh::InputEvent e;
        e.type = type;
        e.position = at;
        hand.Queue(e);
    }
    void Key(hh::KeyCode key) {
        hh::InputEvent e;
        e.type = hh::InputEvent::Type::KeyDown;
        e.key = key;
        hand.Queue(e);
        e.type = hh::InputEvent::Type::KeyUp;
        // The same event is reused for the release, so both carry the same key.
        hand.Queue(e);
        RunFor(2 * kFrame);
    }
    // From the loading page to Playing: the start button, then a first touch in the yard.
    void StartPlaying() {
        // The loading page holds the start button back for about 3.5 s, longer than the usual
        // patience of 2 s.
        Tap("UIManager/UIStart/ButtonStart", 5.0);
        // The start button only readies the level. It takes the separate touch below to go from
        // Preparing to Playing.
        ASSERT_TRUE(GameManager::I && GameManager::I->IsGamePreparing());
        Touch(hh::InputEvent::Type::TouchDown, {540, 600});
        Touch(hh::InputEvent::Type::TouchUp, {540, 600});
        RunFor(3 * kFrame);
        ASSERT_TRUE(GameManager::I->IsGamePlaying());
    }

    hh::LogCapture log;
    Hand hand;
    // Owns the script for the whole test, since the world keeps using the pointer it was given in
    // Play.
    std::unique_ptr<hh::TouchScript> input;
};

TEST_F(PageFlow, TheLoadingPageFillsItsBarAndCyclesItsCaptionBeforeTheStartPage) {
    Play();
    hh::Image* bar = world->FindByPath("UIManager/UIAwake/BarFrame/Bar")->GetComponent<hh::Image>();
    hh::Text* caption = world->FindByPath("UIManager/UIAwake/Caption")->GetComponent<hh::Text>();
    struct Sample {
        double at;
        float fill;
        const char* caption;
    };
    // The bar's tweens end 0.3 s into their waits; the caption changes every 0.3 s.
    for (Sample s :
         {Sample{0.45, 0.0f, "Loading"}, Sample{0.85, 0.2f, "Loading ."}, Sample{1.25, 0.2f, "Loading ..."},
          Sample{1.85, 0.7f, "Loading ."}, Sample{3.35, 1.0f, "Loading .."}}) {
        RunUntil(s.at);
        EXPECT_TRUE(Active("UIManager/UIAwake/BarFrame")) << s.at;
        EXPECT_FALSE(Active("UIManager/UIStart")) << s.at;
        EXPECT_NEAR(bar->fillAmount, s.fill, 1e-4f) << s.at;
        EXPECT_EQ(caption->text, s.caption) << s.at;
    }
    RunUntil(3.55);
    EXPECT_FALSE(Active("UIManager/UIAwake"));
    // Asking for Tappable and not just Active shows that nothing of the loading page still covers
    // the button.
    EXPECT_TRUE(Tappable("UIManager/UIStart/ButtonStart"));
}

TEST_F(PageFlow, LoadingStartPlayWinAndNextLevelBuildsTheSecondLevel) {
    Play(ReadFile(kScripts + "/level01-flow.txt"));
    // One frame lets the scene start up before the pages are looked at.
    world->Tick(kFrame);
    EXPECT_TRUE(Active("UIManager/UIAwake")) << "the scene opens on the loading page";
    EXPECT_FALSE(Active("UIManager/UIStart"));
    RunUntil(3.55);
    EXPECT_FALSE(Active("UIManager/UIAwake"));
    EXPECT_TRUE(Active("UIManager/UIStart"));
    EXPECT_EQ(world->FindByPath("UIManager/UIStart/Menu/Level")->GetComponent<hh::Text>()->text, "1");
    EXPECT_TRUE(GameManager::I->IsGameStart());
    EXPECT_TRUE(Active("TutorialCanvas"));

    // The test sends no touches of its own here, so the moments checked from now on belong to the
    // script: moving a touch in it means moving these times as well.
    RunUntil(3.9);
    EXPECT_TRUE(GameManager::I->IsGamePreparing());
    EXPECT_FALSE(Active("TutorialCanvas"));
    EXPECT_TRUE(Active("UIManager/UIPlay"));
    EXPECT_TRUE(Active("UIManager/UIStart/DragToMove"));
    EXPECT_FALSE(Active("UIManager/UIStart/TapToPlay"));

    RunUntil(4.1);
    EXPECT_TRUE(GameManager::I->IsGamePlaying());
    EXPECT_FALSE(Active("UIManager/UIStart")) << "the first touch hides the start page";

    RunUntil(18.4);
    ASSERT_TRUE(GameManager::I->IsGameWin());
    EXPECT_TRUE(Active("UIManager/UIComplete"));
    EXPECT_TRUE(Active("UIManager/UIPlay")) << "the HUD stays";
    EXPECT_TRUE(Active("Main Camera/Confetti"));
    // The three lines must come in this order, and the last check proves that the win was logged
    // at all.
    EXPECT_LT(Index("GAMESTATE : Preparing"), Index("GAMESTATE : Playing"));
    EXPECT_LT(Index("GAMESTATE : Playing"), Index("GAMESTATE : Win"));
    EXPECT_LT(Index("GAMESTATE : Win"), log.Lines().size());

    RunUntil(18.6);
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_levelGame, 2);
    EXPECT_TRUE(Built("Level02"));
    EXPECT_FALSE(Built("Level01"));
    EXPECT_TRUE(GameManager::I->IsGameStart()) << "the new scene starts over";
    EXPECT_TRUE(Active("UIManager/UIAwake")) << "on its loading page";
    // The reloaded scene shows its loading page for another 3.5 s. Loaded by 18.6 s, it has handed
    // over by 22.1 s at the latest.
    RunUntil(22.2);
    EXPECT_TRUE(Active("UIManager/UIStart"));
    EXPECT_EQ(world->FindByPath("UIManager/UIStart/Menu/Level")->GetComponent<hh::Text>()->text, "2");
}

// Settings opened from each page that can reach it, closed again: the page that was showing is
// back and its own button works.
TEST_F(PageFlow, ClosingSettingsReturnsToThePageThatWasShowingWithItsButtonsWorking) {
    // From the start page: the start button still readies play.
    Play();
    // The long patience covers the loading page, which comes before the start page.
    Tap("UIManager/UIStart/Menu/ButtonSetting", 5.0);
    EXPECT_TRUE(Active("UIManager/UISetting"));
    Tap("UIManager/UISetting/Close");
    // Tap fails if the settings page still lies over the button, so this checks both that the page
    // has gone and that the button works.
    Tap("UIManager/UIStart/ButtonStart");
    EXPECT_TRUE(GameManager::I->IsGamePreparing()) << "from the start page";

    // From the HUD during play: play goes on (the pause is its own test).
    Touch(hh::InputEvent::Type::TouchDown, {540, 600});
    Touch(hh::InputEvent::Type::TouchUp, {540, 600});
    RunFor(3 * kFrame);
    ASSERT_TRUE(GameManager::I->IsGamePlaying());
    Tap("UIManager/UIPlay/SettingMenu/MenuButton");
    EXPECT_TRUE(GameManager::I->IsGamePause());
    Tap("UIManager/UISetting/Close");
    // Play is not expected back at the very moment of the tap, so 12 more frames pass before the
    // state is read.
    RunFor(0.2);
    EXPECT_TRUE(GameManager::I->IsGamePlaying()) << "from the HUD";
    EXPECT_FALSE(Active("UIManager/UISetting"));

    // From the complete page (the HUD's menu over it): next level raises the profile's level.
    Key(hh::KeyCode::D);
    // The D key brings on the win at once, which spares the test from playing the level through.
    ASSERT_TRUE(GameManager::I->IsGameWin());
    // The HUD stays up after a win, so its menu can still be reached over the complete page.
    Tap("UIManager/UIPlay/SettingMenu/MenuButton");
    EXPECT_TRUE(Active("UIManager/UISetting"));
    EXPECT_TRUE(GameManager::I->IsGameWin()) << "a won level is not paused";
    Tap("UIManager/UISetting/Close");
    RunFor(0.2);
    EXPECT_FALSE(world->FindByPath("UIManager/UIPlay/SettingMenu")
                     ->GetComponent<Helpers::SettingMenuHelpers>()
                     ->isExpanded())
        << "the menu gathers its entries back when the page is closed";
    Tap("UIManager/UIComplete/NextLevel");
    RunFor(2 * kFrame);
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_levelGame, 2) << "from the complete page";
    EXPECT_TRUE(Built("Level02"));
}

TEST_F(PageFlow, AfterALossSettingsCloseBackToGameOverAndTryAgainReloadsTheLevel) {
    Play(ReadFile(kScripts + "/level01-caught.txt"));
    RunUntil(9.0);
    ASSERT_TRUE(GameManager::I->IsGameLose());
    Touch(hh::InputEvent::Type::TouchUp, {});
    Tap("UIManager/UIPlay/PauseButton");
    EXPECT_TRUE(Active("UIManager/UISetting"));
    EXPECT_TRUE(GameManager::I->IsGameLose());
    Tap("UIManager/UISetting/Close");
    Tap("UIManager/UIGameOver/TryAgain");
    RunFor(2 * kFrame);
    EXPECT_TRUE(Built("Level01"));
    EXPECT_TRUE(GameManager::I->IsGameStart()) << "the scene was loaded again";
    EXPECT_FALSE(Active("UIManager/UIAwake")) << "the same level again needs no loading page";
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_levelGame, 1);
}

TEST_F(PageFlow, TheHudsRetryButtonLoadsTheLevelAgain) {
    Play();
    StartPlaying();
    const size_t loads = std::count(log.Lines().begin(), log.Lines().end(), "GAMESTATE : Preparing");
    Tap("UIManager/UIPlay/RetryButton");
    RunFor(2 * kFrame);
    EXPECT_TRUE(GameManager::I->IsGameStart()) << "a new scene, on its start page";
    EXPECT_FALSE(Active("UIManager/UIAwake"));
    EXPECT_TRUE(Built("Level01"));
    StartPlaying();
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "GAMESTATE : Preparing"), loads + 1);
}

// While the settings page is up during play nothing of the level moves; the page itself slides.
TEST_F(PageFlow, PauseHoldsNeighboursCamerasTheWreckerAndSoundsUntilClose) {
    // The override has to be set before Play, because the level is built while the scene loads.
    ApplyLevelOverride(15); // neighbours, a sweeping camera and the wrecker
    Play();
    StartPlaying();
    // A second of play gets the characters, the camera and the music going before the pause.
    RunFor(1.0);
    struct Snapshot {
        std::vector<hh::Vector3> places;
        std::vector<hh::Quaternion> turns;
        double time;
        float music;
    };
    // Records the neighbours' places first and the wrecker's after them. Snapshots are compared
    // index by index, so this order and the number of objects must be the same in each.
    auto take = [&] {
        Snapshot s;
        for (NeighBors* n : world->FindObjectsOfType<NeighBors>())
            s.places.push_back(n->transform().position());
        for (Destructor* d : world->FindObjectsOfType<Destructor>())
            s.places.push_back(d->transform().position());
        for (auto* c : world->FindObjectsOfType<GameAssets::Scripts::Common::GamePlay::SecurityCamera>())
            s.turns.push_back(c->transform().rotation());
        s.time = world->time().time;
        s.music = world->FindByPath("AudioManager/Music")->GetComponent<hh::AudioSource>()->time();
        return s;
    };
    Tap("UIManager/UIPlay/PauseButton");
    ASSERT_TRUE(GameManager::I->IsGamePause());
    Snapshot paused = take();
    // Makes sure there is something to compare; with empty lists the loops below would pass
    // without checking anything.
    ASSERT_GE(paused.places.size(), 3u);
    ASSERT_FALSE(paused.turns.empty());
    hh::RectTransform* page = world->FindByPath("UIManager/UISetting")->GetComponent<hh::RectTransform>();
    // This has to count frames: game time stands still here, so waiting for a later time would
    // never end.
    RunFor(2.0);
    Snapshot later = take();
    // The comparisons are exact on purpose, because during a pause not even a tiny step is
    // allowed.
    EXPECT_EQ(later.time, paused.time) << "no game time passes";
    EXPECT_EQ(later.music, paused.music) << "the music holds";
    for (size_t i = 0; i < paused.places.size(); ++i)
        EXPECT_EQ(later.places[i], paused.places[i]) << "character " << i;
    for (size_t i = 0; i < paused.turns.size(); ++i)
        EXPECT_EQ(later.turns[i], paused.turns[i]) << "camera " << i;
    // The page rests at y = 0, so its slide has to run on time that the pause does not stop.
    EXPECT_EQ(page->anchoredPosition().y, 0.0f) << "the page slid in while the game stood still";

    Tap("UIManager/UISetting/Close");
    RunFor(0.2);
    EXPECT_TRUE(GameManager::I->IsGamePlaying());
    EXPECT_FALSE(Active("UIManager/UISetting"));
    RunFor(2.0);
    Snapshot resumed = take();
    // The 120 frames just run add about 2 s, and play had already resumed during the 0.2 s before
    // them, which puts the total above 2 s.
    EXPECT_GT(resumed.time, paused.time + 2.0);
    EXPECT_NE(resumed.music, paused.music);
    // One clear movement is enough, since a character may happen to be standing still. The limits
    // of 0.1 units and 1 degree keep mere jitter from counting.
    bool moved = false;
    for (size_t i = 0; i < paused.places.size(); ++i)
        moved = moved || hh::Vector3::Distance(resumed.places[i], paused.places[i]) > 0.1f;
    for (size_t i = 0; i < paused.turns.size(); ++i)
        moved = moved || hh::Quaternion::Angle(resumed.turns[i], paused.turns[i]) > 1.0f;
    EXPECT_TRUE(moved) << "the level goes on after Close";
}

// A win is saved the moment it happens: closing the game on the complete page keeps it, Retry
// there plays the won level again without lowering it, and Next level goes on to the very next
// level, never past it.
TEST_F(PageFlow, AWinIsKeptRetryReplaysItAndNextLevelNeverSkips) {
    Play();
    StartPlaying();
    Key(hh::KeyCode::D);
    ASSERT_TRUE(GameManager::I->IsGameWin());
    EXPECT_EQ(UserDataManager::ReadStored()->m_levelGame, 2) << "saved with no Next level";

    Tap("UIManager/UIPlay/RetryButton");
    RunFor(2 * kFrame);
    EXPECT_TRUE(Built("Level01")) << "Retry plays the level just won";
    EXPECT_EQ(world->FindByPath("UIManager/UIStart/Menu/Level")->GetComponent<hh::Text>()->text, "1");
    EXPECT_EQ(UserDataManager::ReadStored()->m_levelGame, 2) << "and never lowers the saved level";

    StartPlaying();
    Key(hh::KeyCode::D);
    ASSERT_TRUE(GameManager::I->IsGameWin());
    EXPECT_EQ(UserDataManager::ReadStored()->m_levelGame, 2) << "winning it again raises nothing";
    Tap("UIManager/UIComplete/NextLevel");
    RunFor(2 * kFrame);
    EXPECT_TRUE(Built("Level02"));
    EXPECT_EQ(UserDataManager::ReadStored()->m_levelGame, 2);
    EXPECT_TRUE(Active("UIManager/UIAwake")) << "a new level opens on its loading page";

    RunFor(4.0);
    StartPlaying();
    Key(hh::KeyCode::D);
    Tap("UIManager/UIComplete/NextLevel");
    RunFor(2 * kFrame);
    EXPECT_TRUE(Built("Level03"));
    EXPECT_EQ(UserDataManager::ReadStored()->m_levelGame, 3);
}

// A level asked for (--level N) that is won keeps the level after it, and Next level plays that
// one: the profile and the start page agree.
TEST_F(PageFlow, AWonLevelAskedForIsKeptAndNextLevelPlaysTheOneAfterIt) {
    ApplyLevelOverride(4);
    Play();
    StartPlaying();
    Key(hh::KeyCode::D);
    EXPECT_EQ(UserDataManager::ReadStored()->m_levelGame, 5);
    Tap("UIManager/UIComplete/NextLevel");
    RunFor(4.0);
    EXPECT_TRUE(Built("Level05"));
    ASSERT_TRUE(Tappable("UIManager/UIStart/ButtonStart"));
    EXPECT_EQ(world->FindByPath("UIManager/UIStart/Menu/Level")->GetComponent<hh::Text>()->text, "5");
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_levelGame, 5);
}

// From a Retry or Try again tap to the thief ready to run takes a person at most 1.5 s of game
// time: the reload opens on the start page, whose start button is tapped as soon as it holds
// still.
TEST_F(PageFlow, RetryAndTryAgainAreBackToPreparingWithinOneAndAHalfSeconds) {
    struct Case {
        const char* script;
        const char* button;
    };
    for (const Case& c : {Case{"", "UIManager/UIPlay/RetryButton"},
                          Case{"level01-caught.txt", "UIManager/UIGameOver/TryAgain"}}) {
        SCOPED_TRACE(c.button);
        CloseShippedGame();
        ASSERT_TRUE(OpenShippedGame());
        world->AddInputSource(&hand);
        Play(*c.script ? ReadFile(kScripts + "/" + c.script) : "");
        if (*c.script) {
            RunUntil(9.0);
            ASSERT_TRUE(GameManager::I->IsGameLose());
            Touch(hh::InputEvent::Type::TouchUp, {});
            RunFor(1.0); // the game-over page has scaled in
        } else {
            StartPlaying();
        }
        ASSERT_TRUE(Tappable(c.button));
        const double tapped = world->time().time;
        Tap(c.button);
        Tap("UIManager/UIStart/ButtonStart");
        ASSERT_TRUE(GameManager::I->IsGamePreparing());
        EXPECT_LE(world->time().time - tapped, 1.5);
    }
}

// A tap on the HUD's pause button before the first drag is a tap on that button only: play
// does not start, and closing the page leaves the thief waiting for his first touch.
TEST_F(PageFlow, APauseTapBeforeTheFirstDragStartsNothing) {
    Play();
    Tap("UIManager/UIStart/ButtonStart", 5.0);
    ASSERT_TRUE(GameManager::I->IsGamePreparing());
    const hh::Vector3 at = MainChar::Instance->transform().position();
    Tap("UIManager/UIPlay/PauseButton");
    EXPECT_TRUE(Active("UIManager/UISetting"));
    Tap("UIManager/UISetting/Close");
    RunFor(0.5);
    EXPECT_TRUE(GameManager::I->IsGamePreparing());
    EXPECT_EQ(Index("GAMESTATE : Playing"), log.Lines().size()) << "play never started";
    EXPECT_LT(hh::Vector3::Distance(MainChar::Instance->transform().position(), at), 0.01f);
}

} // namespace
