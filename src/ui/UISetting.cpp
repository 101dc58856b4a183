#include "ui/UISetting.h"

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "profile/UserDataManager.h"
#include "services/AudioManager.h"
#include "ui/PageText.h"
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
    if (m_txtTitle)
        m_txtTitle->text = _pausedGame ? m_pausedTitle : m_title;
    ShowLabels();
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
    if (m_imgMucsic && SpriteLoader::I())
        ToggleMusic(); // its icon shows the stored switch from the start, like the other two
    if (m_btnHaptic)
        m_btnHaptic->AddListener([this] {
            Profile().m_vibrate = !Profile().m_vibrate;
            ToggleHaptic();
        });
}

void UISetting::ShowLabels() {
    if (!UserDataManager::I())
        return;
    const UserDataSave& p = Profile();
    const auto show = [this](hh::Ref<hh::Text>& label, const std::string& format, bool on) {
        if (label)
            label->text = PageText::Format(format, on ? m_onText : m_offText);
    };
    show(m_txtSound, m_soundFormat, p.m_sound);
    show(m_txtMusic, m_musicFormat, p.m_music);
    show(m_txtHaptic, m_hapticFormat, p.m_vibrate);
}

void UISetting::ToggleSound() {
    ShowIcon(m_imgSound, Profile().m_sound, &SpriteLoader::m_uiSoundOn, &SpriteLoader::m_uiSoundOff);
    ShowLabels();
    UserDataManager::I()->Save();
}

void UISetting::ToggleHaptic() {
    ShowIcon(m_imgHaptic, Profile().m_vibrate, &SpriteLoader::m_uiHapticOn, &SpriteLoader::m_uiHapticOff);
    ShowLabels();
    UserDataManager::I()->Save();
}

void UISetting::ToggleMusic() {
    ShowIcon(m_imgMucsic, Profile().m_music, &SpriteLoader::m_uiMusicOn, &SpriteLoader::m_uiMusicOff);
    ShowLabels();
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
    // The music followed the switch: its icon says so too.
    if (m_imgMucsic && SpriteLoader::I())
        ToggleMusic();
}

void UISetting::MusicClick() {
    UserDataSave& p = Profile();
    p.m_music = !p.m_music;
    if (AudioManager* audio = AudioManager::I())
        audio->OnUpdateAudio();
    else
        Debug::Log("UISetting: no AudioManager; the music switch takes effect at the next level");
    ToggleMusic();
    UserDataManager::I()->Save();
}

void UISetting::HapticClick() {
    Profile().m_vibrate = !Profile().m_vibrate;
    ToggleHaptic();
}
