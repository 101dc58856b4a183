/*
 * Presses the switches of a settings page and checks what each press must reach: the profile in
 * memory, its stored copy, the icon and, for sound, the background music. The profile, sprites and
 * audio manager exist before any page, and tests set the profile flags before spawning the page,
 * whose first step paints the icons from them. The two buttons are wired differently, sound
 * through the JSON onClick list and haptic by the page itself.
 */
#include "ui/UISetting.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "profile/UserDataManager.h"
#include "services/AudioManager.h"
#include "ui/SpriteLoader.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

using Kind = hh::AudioSystem::Kind;

// The settings page with its icons, the profile, the sprite set and the audio manager.
class SettingsPage : public UiFixture {
protected:
    void SetUp() override {
        background.frequency = 1000;
        // As one channel, 10000 samples at 1000 per second last 10 s, so the second of playing
        // before the switch is pressed stays well short of the loop point.
        background.samples.assign(10000, 0.0f);
        // Added before the audio sources are spawned, and kept so that a test can count Play
        // events by source name.
        audio = &tw->AddModule<hh::AudioSystem>();
        tw.Spawn(R"({"name": "Profile", "components": [{"type": "UserDataManager"}]})");
        // Both off icons are the same picture while the on icons differ, so only an on icon also
        // tells which switch was painted.
        tw.Spawn(R"({"name": "Sprites", "components": [{"type": "SpriteLoader",
            "m_uiSoundOn": {"sprite": "icons/bed"}, "m_uiSoundOff": {"sprite": "icons/toilet"},
            "m_uiHapticOn": {"sprite": "icons/armchair"}, "m_uiHapticOff": {"sprite": "icons/toilet"}}]})");
        am = tw.Spawn(R"({"name": "Audio", "components": [{"type": "AudioManager",
            "m_audioMusic": {"ref": "Music", "component": "AudioSource"},
            "m_audioSound": {"ref": "Sound", "component": "AudioSource"}}],
            "children": [{"name": "Music", "components": [{"type": "AudioSource", "loop": true}]},
                         {"name": "Sound", "components": [{"type": "AudioSource"}]}]})")
                 ->GetComponent<AudioManager>();
        am->m_listAudio = {{"Background", {&background}}};
    }

    // Set the profile flags before calling this: the step at the end runs the page's start-up. The
    // haptic button has no onClick here and relies on m_btnHaptic.
    UISetting* SpawnPage() {
        hh::GameObject* root = tw.Spawn(R"({"name": "UISetting", "components": [{"type": "RectTransform"},
            {"type": "Canvas"}, {"type": "UISetting",
             "m_btnHaptic": {"ref": "Haptic", "component": "Button"},
             "m_imgSound": {"ref": "Sound", "component": "Image"},
             "m_imgHaptic": {"ref": "Haptic", "component": "Image"}}],
            "children": [{"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Image"},
                          {"type": "Button", "onClick": [{"ref": "", "component": "UISetting", "method": "SoundClick"}]}]},
                         {"name": "Haptic", "components": [{"type": "RectTransform"}, {"type": "Image"},
                          {"type": "Button"}]}]})");
        tw.Step(1);
        return Get<UISetting>(root);
    }
    hh::Button* ButtonOf(UISetting* page, const char* child) {
        return page->transform().Find(child)->gameObject().GetComponent<hh::Button>();
    }
    UserDataSave& profile() { return UserDataManager::I()->m_userDataSave; }
    // An image without a sprite gives an empty path, so a missing icon fails the comparison
    // instead of crashing the test.
    std::string Icon(const hh::Ref<hh::Image>& image) { return image->sprite ? image->sprite->path : ""; }

    hh::AudioClip background; // outlives the world
    hh::AudioSystem* audio = nullptr;
    AudioManager* am = nullptr;
};

TEST_F(SettingsPage, SoundSwitchTurnsSoundAndMusicTogetherAndStopsOrRestartsTheBackground) {
    profile().m_sound = profile().m_music = true;
    UISetting* page = SpawnPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Icon(page->m_imgSound), "icons/bed");
    am->OnUpdateAudio();
    tw.StepSeconds(1.0);
    ASSERT_TRUE(am->m_audioMusic->isPlaying());

    ButtonOf(page, "Sound")->Click();
    EXPECT_FALSE(profile().m_sound);
    EXPECT_FALSE(profile().m_music);
    EXPECT_FALSE(am->m_audioMusic->isPlaying());
    EXPECT_EQ(Icon(page->m_imgSound), "icons/toilet");
    EXPECT_FALSE(UserDataManager::ReadStored()->m_sound) << "saved at once";

    tw.StepSeconds(1.0);
    // Counting starts tells a fresh Play from a resumed source, which isPlaying alone could not.
    const size_t startsBefore = audio->TimesOf("Music", Kind::Play).size();
    ButtonOf(page, "Sound")->Click();
    EXPECT_TRUE(profile().m_sound);
    EXPECT_TRUE(profile().m_music);
    EXPECT_TRUE(am->m_audioMusic->isPlaying());
    EXPECT_EQ(audio->TimesOf("Music", Kind::Play).size(), startsBefore + 1) << "started again from the top";
    EXPECT_EQ(Icon(page->m_imgSound), "icons/bed");
}

// Both flags take the new value of the sound flag. Flipping each on its own would turn sound on
// and music off.
TEST_F(SettingsPage, SoundOffWithMusicOnTurnsSoundOnAndLeavesMusicOn) {
    profile().m_sound = false;
    profile().m_music = true;
    UISetting* page = SpawnPage();
    page->SoundClick();
    EXPECT_TRUE(profile().m_sound);
    EXPECT_TRUE(profile().m_music);
}

TEST_F(SettingsPage, HapticSwitchFlipsVibrationSwapsItsIconAndSaves) {
    profile().m_vibrate = true;
    UISetting* page = SpawnPage();
    EXPECT_EQ(Icon(page->m_imgHaptic), "icons/armchair");
    // An action registered twice would flip the flag twice in one press and leave it true.
    ButtonOf(page, "Haptic")->Click();
    EXPECT_FALSE(profile().m_vibrate);
    EXPECT_EQ(Icon(page->m_imgHaptic), "icons/toilet");
    EXPECT_FALSE(UserDataManager::ReadStored()->m_vibrate);
    ButtonOf(page, "Haptic")->Click();
    EXPECT_TRUE(profile().m_vibrate) << "the registered action flips exactly once per press";
}

} // namespace
} // namespace uitest
