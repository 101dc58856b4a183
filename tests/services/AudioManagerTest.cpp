/*
 * Drives AudioManager in a stepped test world and judges it by the events AudioSystem records: a
 * test calls the manager, steps time, then counts or times the events of the "Sound" or "Music"
 * source. The fixture spawns the profile whose switches the manager follows and wires the manager
 * to two child sources. Events pile up through a test until Clear, so a later count includes the
 * earlier ones. The vibration test reads the haptics record instead.
 */
#include "services/AudioManager.h"

#include "flow/GameTestEnv.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/Haptics.h"
#include "profile/UserDataManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Kind = hh::AudioSystem::Kind;

hh::AudioClip Clip(const std::string& name, float seconds) {
    hh::AudioClip c;
    c.name = name;
    c.frequency = 1000;
    c.samples.assign(static_cast<size_t>(seconds * 1000), 0.0f);
    return c;
}

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &tw->AddModule<hh::AudioSystem>();
        tw.Spawn(R"({"name": "Profile", "components": [{"type": "UserDataManager"}]})");
        // The effects source holds its own clip; the table's clips only set the intervals.
        am = tw.Spawn(R"({"name": "Audio", "components": [{"type": "AudioManager",
            "m_audioMusic": {"ref": "Music", "component": "AudioSource"},
            "m_audioSound": {"ref": "Sound", "component": "AudioSource"}}],
            "children": [{"name": "Music", "components": [{"type": "AudioSource", "loop": true}]},
                         {"name": "Sound", "components": [{"type": "AudioSource"}]}]})")
                 ->GetComponent<AudioManager>();
        // The siren is in no table entry, so an event that names it shows the source's own clip
        // was played. At 0.8 s it also ends before the next start of a 1 s interval.
        am->m_audioSound->clip.asset = &siren;
        // "Warning" stands twice to pin the lookup to the first entry: 2 s halves to a 1 s
        // interval, while the second entry's 0.3 s would repeat every 0.15 s.
        am->m_listAudio = {{"Background", {&background}},
                           {"PickUp", {&pickup}},
                           {"Warning", {&warning}},
                           {"Warning", {&pickup}}};
    }
    std::vector<double> Times(const char* source, Kind kind) { return audio->TimesOf(source, kind); }
    UserDataSave& profile() { return UserDataManager::I()->m_userDataSave; }

    // Clips first: they must outlive the world, whose teardown stops the sources.
    hh::AudioClip background = Clip("background", 10.0f);
    hh::AudioClip pickup = Clip("pickup", 0.3f);
    hh::AudioClip warning = Clip("warning", 2.0f);
    hh::AudioClip siren = Clip("siren", 0.8f);
    hh::test::GameTestEnv env;
    hh::test::TestWorld tw;
    hh::AudioSystem* audio = nullptr;
    AudioManager* am = nullptr;
};

TEST_F(Audio, PlayLoop_RepeatsTheSourceEveryHalfClip_AndStopLoopEndsTheRepeats) {
    am->PlayLoop("Warning", 5); // the first "Warning" entry: 2 s, so a start every second
    // Halfway between the starts at 2 and 3 s, so a frame of rounding cannot change the count, and
    // the siren begun at 2 s is still there to be stopped.
    tw.StepSeconds(2.5);
    am->StopLoop();
    tw.StepSeconds(3.0);
    std::vector<double> starts = Times("Sound", Kind::Play);
    ASSERT_EQ(starts.size(), 3u) << "the repeats at 3 and 4 s must not sound";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(starts[i], static_cast<double>(i), 0.02);
    std::vector<double> stops = Times("Sound", Kind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0], 2.5, 0.02);
    EXPECT_FALSE(am->m_audioSound->isPlaying());
    for (const hh::AudioSystem::Event& e : audio->events()) {
        if (e.kind == Kind::Play) {
            EXPECT_EQ(e.clip, "siren") << "the source's own clip plays, not the named one";
        }
    }

    // A run after a stop plays in full.
    audio->Clear();
    am->PlayLoop("Warning", 2);
    tw.StepSeconds(3.0);
    EXPECT_EQ(Times("Sound", Kind::Play).size(), 2u);
    EXPECT_EQ(am->loopCount(), 2);
}

TEST_F(Audio, StopRepeats_EndsTheRunButLetsOneShotsPlayOut) {
    am->PlayLoop("Warning", 5);
    // At 0.5 s the 0.8 s siren is still sounding, so StopRepeats has a clip to cut as well as
    // repeats to drop.
    tw.StepSeconds(0.5);
    am->PlayLoop("PickUp", 1);
    am->StopRepeats();
    EXPECT_TRUE(am->m_audioSound->isPlaying()) << "the 0.3 s pick-up still sounds";
    EXPECT_FALSE(am->m_audioSound->isPlayingClip());
    EXPECT_TRUE(Times("Sound", Kind::Stop).empty());
    EXPECT_EQ(Times("Sound", Kind::StopClip).size(), 1u);
    // Runs to 4.5 s, past the four starts the run still owed at 1, 2, 3 and 4 s.
    tw.StepSeconds(4.0);
    EXPECT_EQ(Times("Sound", Kind::Play).size(), 1u);
}

TEST_F(Audio, AManagerKeptAcrossASceneLoad_CarriesNoRepeatsIntoTheNewScene) {
    // A loader that just reports success puts nothing into the new scene, so the manager found
    // there is the one carried over.
    tw->SetSceneLoader([](hh::World&, const std::string&) { return true; });
    am->PlayLoop("Warning", 5);
    tw.StepSeconds(1.5); // starts at 0 and 1 s; the siren still sounds
    ASSERT_TRUE(am->m_audioSound->isPlayingClip());
    tw->LoadScene("Play");
    tw.Step(); // the load happens at the end of this frame
    const double loaded = tw->time().time;
    tw.Step();
    ASSERT_TRUE(am) << "the manager is kept across loads";
    // About 1.53 s in, the siren begun at 1 s would sound until 1.8 s, so its silence comes from
    // the load and not from its own end.
    EXPECT_FALSE(am->m_audioSound->isPlayingClip()) << "the last scene's siren ends with it";
    tw.StepSeconds(4.0);
    for (double t : Times("Sound", Kind::Play))
        EXPECT_LT(t, loaded) << "a repeat sounded in the new scene";
    EXPECT_EQ(Times("Sound", Kind::Play).size(), 2u);

    am->PlayLoop("Warning", 2); // the new scene's own alarms still repeat
    tw.StepSeconds(3.0);
    EXPECT_EQ(Times("Sound", Kind::Play).size(), 4u);
}

TEST_F(Audio, PlayLoop_CountsOfZeroOrLessStartOnce_AndOverlappingRunsShareTheCounter) {
    am->PlayLoop("Warning", 0);
    tw.StepSeconds(3.0);
    EXPECT_EQ(Times("Sound", Kind::Play).size(), 1u);
    audio->Clear();
    am->PlayLoop("Warning", 4); // starts at 0, then resets the shared count at 0.5 s
    tw.StepSeconds(0.5);
    am->PlayLoop("Warning", 2);
    tw.StepSeconds(5.0);
    // The second run resets the shared count: it repeats nothing, and the first ends a start early.
    std::vector<double> starts = Times("Sound", Kind::Play);
    // The starts at 0, 1, 2 and 3 s keep the first run's spacing, and 0.5 s is the second run's.
    // Its own repeat would fall at 1.5 s, but by then the shared count has reached 2 through the
    // starts at 0.5 and 1 s.
    const std::vector<double> expected = {0.0, 0.5, 1.0, 2.0, 3.0};
    ASSERT_EQ(starts.size(), expected.size()) << "fewer starts than 4 + 2";
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[0], expected[i], 0.02) << "start " << i;
}

// Starts a repetition run from inside its Update, as the game's chases do, on the frame it is armed.
class StartsARunInUpdate : public hh::Behaviour {
public:
    const char* TypeName() const override { return "StartsARunInUpdate"; }
    AudioManager* manager = nullptr;
    bool armed = false;
    void Update() override {
        if (armed && manager) {
            // Disarmed before the call, so one arming gives one run however many frames follow.
            armed = false;
            manager->PlayLoop("Warning", 3);
        }
    }
};

TEST_F(Audio, PlayLoop_StartedInsideUpdate_RepeatsAWholeIntervalLaterEachTime) {
    auto* starter = tw.Spawn(R"({"name": "Starter"})")->AddComponent<StartsARunInUpdate>();
    starter->manager = am;
    tw.Step(7);
    starter->armed = true;
    tw.StepSeconds(3.0);
    std::vector<double> starts = Times("Sound", Kind::Play);
    ASSERT_EQ(starts.size(), 3u);
    // One second apart to within a quarter frame: a wait measured from the frame before would
    // bring each repeat a whole frame early.
    EXPECT_NEAR(starts[1] - starts[0], 1.0, 0.004);
    // Measured from the first start as well, so a frame lost on each repeat would show twice over
    // here. The 0.02 s used elsewhere could hide one frame of 1/60 s.
    EXPECT_NEAR(starts[2] - starts[0], 2.0, 0.004);
}

TEST_F(Audio, PlayLoopOnce_PlaysOverlappingOneShots_AndUnknownNamesPlayNothing) {
    am->PlayLoop("PickUp", 1);
    am->PlayLoop("PickUp", 1);
    std::vector<double> shots = Times("Sound", Kind::OneShot);
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(am->m_audioSound->clip.get(), &siren) << "one-shots keep the source's clip";
    EXPECT_TRUE(Times("Sound", Kind::Play).empty());
    // Counts of 1 and 3 go different ways, one-shot and run, so the unknown name is tried on both.
    am->PlayLoop("Nothing", 1);
    am->PlayLoop("Nothing", 3);
    tw.StepSeconds(1.0);
    EXPECT_EQ(Times("Sound", Kind::OneShot).size(), 2u);
    EXPECT_TRUE(Times("Sound", Kind::Play).empty());
    EXPECT_TRUE(tw.log().Contains("AudioManager: no sound named \"Nothing\""));
}

TEST_F(Audio, OnUpdateAudio_FollowsTheSwitches_AndRestartsTheBackgroundFromTheStart) {
    am->OnUpdateAudio();
    EXPECT_EQ(Times("Music", Kind::Play).size(), 1u);
    EXPECT_EQ(am->m_audioMusic->clip.get(), &background);
    tw.StepSeconds(1.0);
    profile().m_music = false;
    profile().m_sound = false;
    am->OnUpdateAudio();
    EXPECT_FALSE(am->m_audioMusic->isPlaying());
    EXPECT_EQ(am->m_audioMusic->volume, 0.0f);
    EXPECT_EQ(am->m_audioSound->volume, 0.0f);
    profile().m_music = true;
    am->OnUpdateAudio();
    EXPECT_EQ(Times("Music", Kind::Play).size(), 2u);
    // The music had played for 1 s before the switch went off, so zero means a restart, not a
    // resume.
    EXPECT_EQ(am->m_audioMusic->time(), 0.0f) << "from its beginning";
    EXPECT_EQ(am->m_audioMusic->volume, 1.0f);
    EXPECT_EQ(am->m_audioSound->volume, 0.0f) << "effects follow their own switch";

    audio->Clear();
    am->PlayOrStopMusic("", false);
    EXPECT_TRUE(audio->events().empty());
    EXPECT_TRUE(am->m_audioMusic->isPlaying());
    am->PlayOrStopMusic("Background", true);
    EXPECT_FALSE(am->m_audioMusic->isPlaying());
}

TEST_F(Audio, PlayVibrate_GivesOneMediumPulseOnlyWhenVibrationIsOn) {
    // The record is static and may hold pulses from an earlier test in the same process.
    hh::Haptics::ClearRecorded();
    AudioManager::PlayVibrate();
    profile().m_vibrate = false;
    AudioManager::PlayVibrate();
    EXPECT_EQ(hh::Haptics::Recorded(), std::vector<hh::HapticPulse>{hh::HapticPulse::Medium});
}

} // namespace
