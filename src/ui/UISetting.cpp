#include "ui/UISetting.h"

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "profile/UserDataManager.h"
#include "services/AudioManager.h"
#include "ui/SpriteLoader.h"

namespace {

UserDataSave& Profile() {
    return UserDataManager::I()->m_userDataSave;
}

using Icon = SpriteLoader::SpriteRef SpriteLoader::*;

// A scene without the sprite set keeps the icons the page was built with.
void ShowIcon(hh::Ref<hh::Image>& image, bool on, Icon onIcon, Icon offIcon) {
    if (const SpriteLoader* sprites = SpriteLoader::I(); image && sprites)
        image->sprite = sprites->*(on ? onIcon : offIcon);
}

} // namespace

void UISetting::OnEnable() {
    UIPage::OnEnable();
    GameManager* game = GameManager::I.get();
    if (game && (game->IsGamePlaying() || game->IsGamePreparing())) {
        _stateBeforePause = game->m_gameState;
        _pausedGame = true;
        game->SetGameState(GameState::Pause);
    }
}

void UISetting::OnDisable() {
    // Only the pause this page made is ended: a win or a loss in between stands. A scene that
    // goes takes its paused game with it (the manager gives the clock back).
    GameManager* game = GameManager::I.get();
    if (_pausedGame && !isDestroyed() && game && game->IsGamePause())
        game->SetGameState(_stateBeforePause);
    _pausedGame = false;
}

void UISetting::Start() {
    ToggleSound();
    ToggleHaptic();
    if (m_btnHaptic)
        m_btnHaptic->AddListener([this] {
            Profile().m_vibrate = !Profile().m_vibrate;
            ToggleHaptic();
        });
}

void UISetting::ToggleSound() {
    ShowIcon(m_imgSound, Profile().m_sound, &SpriteLoader::m_uiSoundOn, &SpriteLoader::m_uiSoundOff);
    UserDataManager::I()->Save();
}

void UISetting::ToggleHaptic() {
    ShowIcon(m_imgHaptic, Profile().m_vibrate, &SpriteLoader::m_uiHapticOn, &SpriteLoader::m_uiHapticOff);
    UserDataManager::I()->Save();
}

void UISetting::ToggleMusic() {
    ShowIcon(m_imgMucsic, Profile().m_music, &SpriteLoader::m_uiMusicOn, &SpriteLoader::m_uiMusicOff);
}

void UISetting::SoundClick() {
    UserDataSave& p = Profile();
    p.m_sound = !p.m_sound;
    p.m_music = p.m_sound;
    if (AudioManager* audio = AudioManager::I())
        audio->OnUpdateAudio();
    else
        Debug::Log("UISetting: no AudioManager; the sound switch takes effect at the next level");
    ToggleSound();
}

void UISetting::HapticClick() {
    Profile().m_vibrate = !Profile().m_vibrate;
    ToggleHaptic();
}
