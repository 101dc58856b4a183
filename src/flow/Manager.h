#pragma once

#include "flow/GameState.h"
#include "flow/LevelConfig.h"
#include "platform/core/Component.h"

// The level's state and its handlers. Only the state tests and SetGameState are final; the
// handlers are the variation points of the game manager.
class Manager : public hh::Behaviour {
public:
    const char* TypeName() const override { return "Manager"; }

    GameState m_gameState = GameState::Lobby; // the scene data gives the state at scene start
    LevelConfig m_currentLevel;               // designer-set; nothing reads it

    // First frame: apply the profile's sound switches and start the background music.
    void Start() override;
    // Runs the handler of the current state.
    void Update() override;
    // A manager that goes while paused gives the next scene a running clock.
    void OnDestroy() override;

    virtual void GameStart() {}
    virtual void GamePlaying();
    virtual void GamePause() {}
    virtual void GameLose() {}
    virtual void GameWin() {}
    virtual void GameCustom() {}
    virtual void GamePreparing() {}
    // Neither sequence tests the current state: a second call repeats every step.
    virtual void OnWin();
    virtual void OnLose();
    virtual void GameRestart() {}

    // Logs "GAMESTATE : <name>" only when the state changes. Entering Pause sets the time scale
    // to 0 and leaving it sets it back to 1.
    void SetGameState(GameState state);

    bool IsGameStart() const { return m_gameState == GameState::Lobby; }
    bool IsGamePlaying() const { return m_gameState == GameState::Playing; }
    bool IsGamePreparing() const { return m_gameState == GameState::Preparing; }
    bool IsGamePause() const { return m_gameState == GameState::Pause; }
    bool IsGameLose() const { return m_gameState == GameState::Lose; }
    bool IsGameWin() const { return m_gameState == GameState::Win; }
    bool IsGameCustom() const { return m_gameState == GameState::Custom; }
    bool IsGameState(GameState state) const { return m_gameState == state; }

private:
    // Raises the saved level past the level just won (never lowers it).
    static void KeepWin();
};
