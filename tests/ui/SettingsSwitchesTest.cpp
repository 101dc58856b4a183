// The settings page of the shipped scene: each switch does what its label says, the label and
// icon show the stored state, and the page says "Paused" when it holds a game.
#include "PlaySceneWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "profile/UserDataManager.h"
#include "ui/SpriteLoader.h"

namespace hudtest {
namespace {

// Open must come first in each test, since the world is made there and not in SetUp; this lets a
// test choose its screen size.
class SettingsSwitches : public ::testing::Test {
protected:
    void Open(hh::Vector2 screen = {1080, 1920}) {
        s = std::make_unique<PlaySceneWorld>(1, screen);
        for (int i = 0; i < 60 * 10 && !s->Active("UIManager/UIStart/Menu/ButtonSetting"); ++i)
            s->Tick();
        // The page registers its buttons on its first frames, so a click sent at once could be
        // lost.
        s->Tick(2);
    }
    // Send runs one frame with the click and 30 more follow, about half a second in all.
    void Click(const std::string& path) {
        s->Send(hh::InputEvent::Type::Click, {}, path);
        s->Tick(30); // the page slides in
    }
    std::string Label(const char* button) {
        return s->Find(std::string("UIManager/UISetting/") + button + "/Label")
            ->GetComponent<hh::Text>()
            ->text;
    }
    // Asks the audio source itself, so a switch that changed only its label or the stored flag
    // would be noticed.
    bool MusicPlaying() {
        return s->Find("AudioManager/Music")->GetComponent<hh::AudioSource>()->isPlaying();
    }

    std::unique_ptr<PlaySceneWorld> s;
};

TEST_F(SettingsSwitches, MusicSwitchesAloneSoundTakesMusicWithItAndEveryLabelFollows) {
    Open();
    Click("UIManager/UIStart/Menu/ButtonSetting");
    ASSERT_TRUE(s->Active("UIManager/UISetting"));
    ASSERT_TRUE(MusicPlaying());
    EXPECT_EQ(Label("Sound"), "Sound on");
    EXPECT_EQ(Label("Music"), "Music on");
    EXPECT_EQ(Label("Haptic"), "Vibration on");
    const SpriteLoader* sprites = SpriteLoader::I();
    const hh::Image* musicIcon = s->Find("UIManager/UISetting/Music")->GetComponent<hh::Image>();

    struct Step {
        const char* button;
        bool sound, music, vibrate;
    };
    // The steps build on each other, so their order matters. Sound off takes the music with it,
    // yet Music can then be turned on while sound stays off: the two flags are stored apart, and
    // the link works only when Sound is pressed.
    for (const Step& step : {Step{"Music", true, false, true}, Step{"Music", true, true, true},
                             Step{"Sound", false, false, true}, Step{"Music", false, true, true},
                             Step{"Haptic", false, true, false}}) {
        SCOPED_TRACE(std::string(step.button) + " pressed");
        Click(std::string("UIManager/UISetting/") + step.button);
        // Each press must be saved at once, so the stored profile is read again after every step.
        std::optional<UserDataSave> stored = UserDataManager::ReadStored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->m_sound, step.sound);
        EXPECT_EQ(stored->m_music, step.music);
        EXPECT_EQ(stored->m_vibrate, step.vibrate);
        EXPECT_EQ(MusicPlaying(), step.music);
        EXPECT_EQ(Label("Sound"), step.sound ? "Sound on" : "Sound off");
        EXPECT_EQ(Label("Music"), step.music ? "Music on" : "Music off");
        EXPECT_EQ(Label("Haptic"), step.vibrate ? "Vibration on" : "Vibration off");
        // Compares the sprite objects themselves, so the icon must be the very one the loader
        // holds for that state.
        EXPECT_EQ(musicIcon->sprite.get(), (step.music ? sprites->m_uiMusicOn : sprites->m_uiMusicOff).get());
    }
}

TEST_F(SettingsSwitches, TheTitleSaysPausedOnlyWhenThePageHoldsAGame) {
    Open();
    Click("UIManager/UIStart/Menu/ButtonSetting");
    // The pointer stays in use after the page is closed and opened again, because the page is
    // hidden and not destroyed.
    hh::Text* title = s->Find("UIManager/UISetting/Title")->GetComponent<hh::Text>();
    EXPECT_EQ(title->text, "Settings");
    Click("UIManager/UISetting/Close");
    Click("UIManager/UIStart/ButtonStart");
    // Opens the same page from a running game, and only the title tells the two uses apart.
    Click("UIManager/UIPlay/PauseButton");
    ASSERT_TRUE(s->Active("UIManager/UISetting"));
    EXPECT_EQ(title->text, "Paused");
}

struct Screen {
    float w, h;
};

// Takes its helpers from SettingsSwitches and runs its test once for each screen size listed
// below.
class SettingsTitle : public SettingsSwitches, public ::testing::WithParamInterface<Screen> {};

// The page is drawn over the start page: its title stays clear of the level card there.
TEST_P(SettingsTitle, NeverDrawsOverTheStartPagesLevelCard) {
    Open({GetParam().w, GetParam().h});
    Click("UIManager/UIStart/Menu/ButtonSetting");
    hh::Rect title = PlaySceneWorld::OnScreen(*s->Find("UIManager/UISetting/Title"));
    hh::Rect card = PlaySceneWorld::OnScreen(*s->Find("UIManager/UIStart/Menu/LevelCard"));
    // Pixels count up from the bottom of the screen, so the title lies below the card when its top
    // edge is no higher than the card's bottom edge.
    EXPECT_LE(title.max().y, card.min().y)
        << "title top " << title.max().y << ", card bottom " << card.min().y;
}

// Two sizes of the same 9:16 shape, one landscape screen and one taller than 9:16, as the layout
// depends on shape as well as size.
INSTANTIATE_TEST_SUITE_P(Screens, SettingsTitle,
                         ::testing::Values(Screen{540, 960}, Screen{1080, 1920}, Screen{1920, 1080},
                                           Screen{1080, 2340}));

} // namespace
} // namespace hudtest
