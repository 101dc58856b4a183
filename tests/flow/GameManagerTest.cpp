/*
 * Drives the game's state manager through a test world, frame by frame, and checks what state
 * changes leave behind: log lines, the run's outcome, the saved level, sound and analytics.
 * Objects are spawned from JSON or built in code, then Step runs the frames in which handlers, key
 * presses and deferred removals take effect. The events are static and shared by the tests, so a
 * subscription has to be taken out before its owner dies.
 */
#include "flow/GameManager.h"

#include "flow/FlowFixture.h"
#include "flow/GameEvents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/Analytics.h"
#include "services/AudioManager.h"

#include <gtest/gtest.h>

namespace {

using hh::test::FlowFixture;

// Records which state handler the per-frame dispatch runs.
class RecordingManager : public Manager {
public:
    std::vector<std::string> calls;
    void GameStart() override { calls.push_back("GameStart"); }
    void GamePlaying() override { calls.push_back("GamePlaying"); }
    void GamePause() override { calls.push_back("GamePause"); }
    void GameLose() override { calls.push_back("GameLose"); }
    void GameWin() override { calls.push_back("GameWin"); }
    void GameCustom() override { calls.push_back("GameCustom"); }
    void GamePreparing() override { calls.push_back("GamePreparing"); }
};

// Compares whole lines and adds 1 per match, so a test can assert that a line was logged exactly
// once, which Contains cannot show.
int CountLines(const hh::LogCapture& log, const std::string& line) {
    int n = 0;
    for (const std::string& l : log.Lines())
        n += l == line;
    return n;
}

// Down and up go in separate frames, so the key is released again on return and a second call is a
// fresh press.
void PressD(hh::test::TestWorld& tw) {
    tw->input().Queue({hh::InputEvent::Type::KeyDown, {}, hh::KeyCode::D, ""});
    tw.Step();
    tw->input().Queue({hh::InputEvent::Type::KeyUp, {}, hh::KeyCode::D, ""});
    tw.Step();
}

class GameFlow : public FlowFixture {};

TEST_F(GameFlow, PerFrameDispatch_RunsTheHandlerOfEachState) {
    RecordingManager* m = tw->CreateGameObject("M")->AddComponent<RecordingManager>();
    const std::pair<GameState, const char*> table[] = {
        {GameState::Lobby, "GameStart"},        {GameState::Playing, "GamePlaying"},
        {GameState::Pause, "GamePause"},        {GameState::Win, "GameWin"},
        {GameState::Lose, "GameLose"},          {GameState::Custom, "GameCustom"},
        {GameState::Preparing, "GamePreparing"}};
    for (auto [state, handler] : table) {
        // Written straight to the field, bypassing SetGameState, so the case rests on the dispatch
        // alone.
        m->m_gameState = state;
        m->calls.clear();
        tw.Step();
        EXPECT_EQ(m->calls, std::vector<std::string>{handler}) << GameStateName(state);
    }
}

TEST_F(GameFlow, SetGameState_LogsOnlyChanges_AndTheSceneStateHoldsUntilSomethingSetsIt) {
    GameManager* gm =
        tw.Spawn(R"({"name": "GM", "components": [{"type": "GameManager", "m_gameState": "Lobby"}]})")
            ->GetComponent<GameManager>();
    tw.Step(30);
    EXPECT_TRUE(gm->IsGameStart());
    gm->SetGameState(GameState::Preparing);
    gm->SetGameState(GameState::Preparing);
    gm->SetGameState(GameState::Playing);
    tw.Step(30); // Playing's handler sets Playing again: no further line
    EXPECT_EQ(CountLines(tw.log(), "GAMESTATE : Preparing"), 1);
    EXPECT_EQ(CountLines(tw.log(), "GAMESTATE : Playing"), 1);
    EXPECT_TRUE(gm->IsGamePlaying());
    EXPECT_TRUE(gm->IsGameState(GameState::Playing));
}

TEST_F(GameFlow, DebugKeyTwice_WinsTwice_RaisingTheSavedLevelEachTime) {
    tw.Spawn(ProfileJson());
    tw.Spawn(LoaderJson(3));
    tw.Spawn(GameManagerJson());
    tw.Step();
    PressD(tw);
    EXPECT_TRUE(GameManager::I->IsGameWin());
    EXPECT_EQ(tw->outcome(), hh::RunOutcome::Win);
    EXPECT_EQ(SaveSystem::LoadLevel()->GetLevel(), 2);
    // The game is already in Win here, yet the key still counts: the saved level goes from 2 to 3,
    // while the state line stays at one.
    PressD(tw);
    EXPECT_EQ(SaveSystem::LoadLevel()->GetLevel(), 3);
    EXPECT_EQ(LevelLoader::Instance->levelPlaying, 3);
    EXPECT_EQ(CountLines(tw.log(), "GAMESTATE : Win"), 1) << "the state line only on the change";
}

TEST_F(GameFlow, OnLose_SetsLoseAndReportsTheLoss) {
    // No profile or loader is spawned, so OnLose has to manage with the manager alone.
    GameManager* gm = tw.Spawn(GameManagerJson())->GetComponent<GameManager>();
    gm->OnLose();
    EXPECT_TRUE(gm->IsGameLose());
    EXPECT_EQ(tw->outcome(), hh::RunOutcome::Lose);
    EXPECT_TRUE(tw.log().Contains("GAMESTATE : Lose"));
}

TEST_F(GameFlow, SecondGameManager_RemovesItself_AndTheFirstStaysRegistered) {
    GameManager* first = tw.Spawn(GameManagerJson())->GetComponent<GameManager>();
    hh::GameObject* second = tw.Spawn(GameManagerJson());
    // Marked during its own creation, before any frame; the Step then carries out the removal,
    // which must leave the first copy's registration alone.
    EXPECT_TRUE(second->isDestroyed());
    tw.Step();
    EXPECT_EQ(GameManager::I.get(), first);
}

TEST_F(GameFlow, FirstFrame_AppliesTheSoundSettings_AndSwitchesAnalyticsOn) {
    hh::AudioSystem& audio = tw->AddModule<hh::AudioSystem>();
    // Static: a clip must outlive the world, whose teardown stops the sources.
    static hh::AudioClip music = [] {
        hh::AudioClip c;
        c.name = "background";
        // 132300 zero samples: silence will do, as the test counts Play calls.
        c.samples.assign(44100 * 3, 0.0f);
        return c;
    }();
    tw.Spawn(ProfileJson());
    hh::GameObject* am = tw.Spawn(R"({"name": "Audio", "components": [{"type": "AudioManager",
        "m_audioMusic": {"ref": "Music", "component": "AudioSource"},
        "m_audioSound": {"ref": "Sound", "component": "AudioSource"}}],
        "children": [{"name": "Music", "components": [{"type": "AudioSource"}]},
                     {"name": "Sound", "components": [{"type": "AudioSource"}]}]})");
    // The clip has to be in the list before the frame below runs, because the music is started in
    // it, with exactly one Play from the source named Music.
    am->GetComponent<AudioManager>()->m_listAudio.push_back({"Background", {&music}});
    tw.Spawn(GameManagerJson());
    tw.Step();
    EXPECT_EQ(audio.TimesOf("Music", hh::AudioSystem::Kind::Play).size(), 1u);
    // The dependency check finishes on a worker; its answer is handed over by the frame's pump.
    hh::Analytics::WaitForChecksForTests();
    hh::Analytics::PumpMainThread();
    EXPECT_TRUE(hh::Analytics::CollectionEnabled());
}

// Subscribes while enabled, as the item slots and the wrecker do.
class Listener : public hh::Behaviour {
public:
    std::vector<int> got;
    int goOut = 0;
    void OnEnable() override {
        // `this` is the key that OnDisable removes by; the lambdas capture it, so a subscription
        // left behind would call into a dead component.
        GameEvents::OnRealObsDown.Add(this, [this](int i) { got.push_back(i); });
        GameEvents::OnPlayerGoOut.Add(this, [this] { ++goOut; });
    }
    void OnDisable() override {
        GameEvents::OnRealObsDown.Remove(this);
        GameEvents::OnPlayerGoOut.Remove(this);
    }
};

TEST_F(GameFlow, GameEvents_ReachEnabledSubscribersInOrder_AndNoLongerADisabledOne) {
    GameEvents::OnPlayerGoOutMethod(); // no subscribers: nothing happens
    GameEvents::OnRealObsDownMethod(1);
    Listener* a = tw->CreateGameObject("A")->AddComponent<Listener>();
    Listener* b = tw->CreateGameObject("B")->AddComponent<Listener>();
    std::vector<std::string> order;
    GameEvents::OnRealObsDown.Add(&order, [&](int) { order.push_back("first"); });
    // One key may hold several subscriptions; this second one under &order is the one the first
    // Remove takes out.
    GameEvents::OnRealObsDown.Add(&order, [&](int) { order.push_back("second"); });
    GameEvents::OnRealObsDownMethod(4);
    b->set_enabled(false);
    GameEvents::OnRealObsDownMethod(7);
    GameEvents::OnPlayerGoOutMethod();
    // a misses the 1, raised before it existed, and gets 4 and 7; b was disabled between those
    // two, so it has just the 4 and no go-out.
    EXPECT_EQ(a->got, (std::vector<int>{4, 7}));
    EXPECT_EQ(b->got, (std::vector<int>{4}));
    EXPECT_EQ(a->goOut, 1);
    EXPECT_EQ(b->goOut, 0);
    // Removal takes out the last matching subscription only.
    GameEvents::OnRealObsDown.Remove(&order);
    // Holds four entries by now, two each from events 4 and 7; cleared so that just the next event
    // is seen.
    order.clear();
    GameEvents::OnRealObsDownMethod(0);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    // The key still holds one subscription, whose lambda refers to the local vector; left in, a
    // later event would write to a dead object.
    GameEvents::OnRealObsDown.Remove(&order);
}

} // namespace
