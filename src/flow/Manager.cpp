#include "flow/Manager.h"

#include "flow/FlowUi.h"
#include "flow/GameEvents.h"
#include "flow/LevelLoader.h"
#include "helper/Vibrate.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "profile/UserDataManager.h"
#include "services/AudioManager.h"

#include <string>

const char* GameStateName(GameState state) {
    switch (state) {
    case GameState::Lobby:
        return "Lobby";
    case GameState::Playing:
        return "Playing";
    case GameState::Pause:
        return "Pause";
    case GameState::Win:
        return "Win";
    case GameState::Lose:
        return "Lose";
    case GameState::Custom:
        return "Custom";
    case GameState::Preparing:
        return "Preparing";
    }
    return "";
}

void Manager::Start() {
    if (AudioManager* audio = AudioManager::I())
        audio->OnUpdateAudio();
    else
        Debug::Log("Manager: the scene has no AudioManager; the sound settings are not applied");
}

void Manager::Update() {
    switch (m_gameState) {
    case GameState::Lobby:
        GameStart();
        break;
    case GameState::Playing:
        GamePlaying();
        break;
    case GameState::Pause:
        GamePause();
        break;
    case GameState::Win:
        GameWin();
        break;
    case GameState::Lose:
        GameLose();
        break;
    case GameState::Custom:
        GameCustom();
        break;
    case GameState::Preparing:
        GamePreparing();
        break;
    default:
        // Only a cast can get here; the data loader accepts the listed values only.
        Debug::Log("Manager: game state " + std::to_string(static_cast<int>(m_gameState)) +
                   " is out of range");
        break;
    }
}

void Manager::GamePlaying() {
    SetGameState(GameState::Playing);
}

void Manager::SetGameState(GameState state) {
    if (state == m_gameState)
        return;
    const bool wasPaused = m_gameState == GameState::Pause;
    m_gameState = state;
    // Paused, the whole game holds still: physics, agents, animations, timers, timed routines
    // and sounds all run on game time. The pages run on the unscaled clock and still move.
    if (state == GameState::Pause)
        hh::Time::set_timeScale(0.0f);
    else if (wasPaused)
        hh::Time::set_timeScale(1.0f);
    Debug::Log(std::string("GAMESTATE : ") + GameStateName(state));
}

void Manager::OnDestroy() {
    if (m_gameState == GameState::Pause)
        hh::Time::set_timeScale(1.0f);
}

namespace {

// A level's end silences the chase's alarm and plays its sting over whatever else sounds.
void PlaySting(const char* name) {
    if (AudioManager* audio = AudioManager::I()) {
        audio->StopRepeats();
        audio->PlayLoop(name, 1);
    }
}

} // namespace

void Manager::OnWin() {
    SetGameState(GameState::Win);
    if (!GameEvents::OnLevelWon.empty())
        GameEvents::OnLevelWon.Invoke();
    PlaySting("Win");
    Varnok::Helper::Vibrate::Success();
    if (LevelLoader::Instance)
        LevelLoader::Instance->LevelUp();
    else
        Debug::Log("Manager: no LevelLoader; the next level is not saved");
    KeepWin();
    FlowUi::ShowCompletePage();
    FlowUi::EnableConfetti();
    FlowUi::CompleteAllLevel();
    hh::World::Current().ReportOutcome(hh::RunOutcome::Win);
}

void Manager::OnLose() {
    SetGameState(GameState::Lose);
    PlaySting("Caught");
    // The catch is felt and seen before the page says it.
    Varnok::Helper::Vibrate::Heavy();
    FlowUi::ShakeCamera();
    FlowUi::ShowGameOverPage();
    hh::World::Current().ReportOutcome(hh::RunOutcome::Lose);
}

void Manager::KeepWin() {
    LevelLoader* loader = LevelLoader::Instance.get();
    UserDataManager* profile = UserDataManager::I();
    // Saved now, so closing the game on the complete page or replaying the level keeps the win.
    if (loader && profile && loader->levelBuilt > 0)
        profile->SetBestLevel(loader->levelBuilt + 1);
}
