#include "ui/UISetting.h"

#include "platform/core/Log.h"
#include "profile/UserDataManager.h"
#include "services/AudioManager.h"
#include "ui/SpriteLoader.h"

namespace {

UserDataSave& Profile() {
    return UserDataManager::I()->m_userDataSave;
}

void ShowIcon(hh::Ref<hh::Image>& image, bool on, const SpriteLoader::SpriteRef& onIcon,
              const SpriteLoader::SpriteRef& offIcon) {
    if (image)
        image->sprite = on ? onIcon : offIcon;
}

} // namespace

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
    const SpriteLoader* sprites = SpriteLoader::I();
    ShowIcon(m_imgSound, Profile().m_sound, sprites->m_uiSoundOn, sprites->m_uiSoundOff);
    UserDataManager::I()->Save();
}

void UISetting::ToggleHaptic() {
    const SpriteLoader* sprites = SpriteLoader::I();
    ShowIcon(m_imgHaptic, Profile().m_vibrate, sprites->m_uiHapticOn, sprites->m_uiHapticOff);
    UserDataManager::I()->Save();
}

void UISetting::ToggleMusic() {
    const SpriteLoader* sprites = SpriteLoader::I();
    ShowIcon(m_imgMucsic, Profile().m_music, sprites->m_uiMusicOn, sprites->m_uiMusicOff);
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
