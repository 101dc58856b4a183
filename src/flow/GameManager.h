#pragma once

#include "flow/Manager.h"
#include "platform/core/Ref.h"

// The scene's one game manager. Registers itself on creation; a second copy removes itself.
class GameManager : public Manager {
public:
    const char* TypeName() const override { return "GameManager"; }

    // The registered copy. Never cleared: a destroyed copy reads as none, so the next scene's
    // copy registers itself.
    static inline hh::Ref<GameManager> I;

    bool m_IsNeedDestroy = false; // true: goes with its scene; false: survives scene loads
    bool m_AwayFromHome = false;  // nothing reads it

    void Awake() override;
    // Adds the analytics start-up to the first-frame handler.
    void Start() override;

    void Update() override { Manager::Update(); }
    void GameStart() override {}
    void GamePlaying() override { Manager::GamePlaying(); }
    void GamePause() override {}
    void GameLose() override {}
    void GameWin() override {}
    void GameCustom() override {}
    void OnWin() override { Manager::OnWin(); }
    void OnLose() override { Manager::OnLose(); }
    void GameRestart() override {}
};
