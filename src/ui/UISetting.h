#pragma once

#include "flow/GameState.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIPage.h"

#include <string>

// The settings page: sound and vibration switches with their icons. Its buttons other than
// the vibration switch get their actions from scene data (the sound button binds SoundClick,
// Close binds the UI manager's CloseSetting). Opened during play it is the pause page: the
// game is paused while it is on screen and goes on in the state it left when it has gone.
class UISetting : public UIPage {
public:
    const char* TypeName() const override { return "UISetting"; }

    hh::Ref<hh::Button> m_btnClose, m_btnSound, m_btnHaptic, m_btnMusic;
    hh::Ref<hh::Image> m_imgSound, m_imgHaptic, m_imgMucsic;
    // Texts the page fills when set: its title ("Paused" while it pauses a game) and a label
    // under each switch naming it and its state ("{0}": m_onText or m_offText).
    hh::Ref<hh::Text> m_txtTitle, m_txtSound, m_txtMusic, m_txtHaptic;
    std::string m_title = "Settings";
    std::string m_pausedTitle = "Paused";
    std::string m_soundFormat = "Sound {0}";
    std::string m_musicFormat = "Music {0}";
    std::string m_hapticFormat = "Vibration {0}";
    std::string m_onText = "on";
    std::string m_offText = "off";

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Icon from the profile, then save.
    void ToggleSound();
    void ToggleHaptic();
    // Icon only, no save.
    void ToggleMusic();
    // Sound and music switch together and the audio manager applies them at once.
    void SoundClick();
    // The music alone, applied at once and saved.
    void MusicClick();
    void HapticClick();

private:
    void ShowLabels();
    bool _pausedGame = false;
    GameState _stateBeforePause = GameState::Playing;
};
