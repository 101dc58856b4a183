#pragma once

#include "flow/GameState.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/UIPage.h"

// The settings page: sound and vibration switches with their icons. Its buttons other than
// the vibration switch get their actions from scene data (the sound button binds SoundClick,
// Close binds the UI manager's CloseSetting). Opened during play it is the pause page: the
// game is paused while it is on screen and goes on in the state it left when it has gone.
class UISetting : public UIPage {
public:
    const char* TypeName() const override { return "UISetting"; }

    hh::Ref<hh::Button> m_btnClose, m_btnSound, m_btnHaptic, m_btnMusic;
    hh::Ref<hh::Image> m_imgSound, m_imgHaptic, m_imgMucsic;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Icon from the profile, then save.
    void ToggleSound();
    void ToggleHaptic();
    // Icon only; nothing calls it.
    void ToggleMusic();
    // Sound and music switch together and the audio manager applies them at once.
    void SoundClick();
    void HapticClick();

private:
    bool _pausedGame = false;
    GameState _stateBeforePause = GameState::Playing;
};
