// What the sources play comes out of the mixer: starts, overlaps, stops, live volume, loops.
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

class MixerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddModule<AudioSystem>();
        // Constant clips at the device rate make every mixed sample easy to predict.
        tone.name = "tone";
        tone.frequency = 100;
        tone.samples.assign(50, 0.25f); // half a second
        blip.name = "blip";
        blip.frequency = 100;
        blip.samples.assign(10, 0.5f);
        mixer.SetClipLookup([this](const std::string& n) -> const AudioClip* {
            return n == "tone" ? &tone : n == "blip" ? &blip : nullptr;
        });
        GameObject* go = world.CreateGameObject("Music");
        music = go->AddComponent<AudioSource>();
        music->clip.asset = &tone;
    }
    // Mixes `frames` stereo frames; returns the left channel.
    std::vector<float> Mix(size_t frames) {
        std::vector<float> out(frames * 2);
        mixer.Mix(out.data(), frames);
        std::vector<float> left;
        for (size_t i = 0; i < frames; ++i) {
            EXPECT_EQ(out[i * 2], out[i * 2 + 1]) << "mono plays on both sides";
            left.push_back(out[i * 2]);
        }
        return left;
    }

    World world;
    AudioClip tone, blip;
    AudioMixer mixer{100};
    AudioSource* music = nullptr;
};

TEST_F(MixerWorld, PlayOneShotsOverlapAndStopSilences) {
    music->volume = 0.5f;
    music->Play();
    music->PlayOneShot(blip);
    music->PlayOneShot(blip, 0.5f);
    mixer.Update(world);
    EXPECT_EQ(mixer.voiceCount(), 3u);
    std::vector<float> s = Mix(20);
    // Music 0.25 x 0.5, blips 0.5 x 0.5 and 0.5 x 0.25, while the blips last (10 frames).
    EXPECT_FLOAT_EQ(s[0], 0.125f + 0.25f + 0.125f);
    EXPECT_FLOAT_EQ(s[9], 0.5f);
    EXPECT_FLOAT_EQ(s[10], 0.125f);
    EXPECT_EQ(mixer.voiceCount(), 1u) << "finished one-shots leave";

    music->Stop();
    mixer.Update(world);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_FLOAT_EQ(Mix(4)[0], 0.0f);
}

TEST_F(MixerWorld, TheOwnClipFollowsTheSourcesVolumeAndLoop) {
    music->loop = true;
    music->Play();
    mixer.Update(world);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.25f);
    // The music switch turns the source down while it plays.
    music->volume = 0;
    mixer.Update(world);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
    music->volume = 1;
    mixer.Update(world);
    // A looping clip goes round: 50 frames a turn, still sounding after three turns.
    std::vector<float> s = Mix(160);
    EXPECT_FLOAT_EQ(s.back(), 0.25f);
    // Playing again restarts rather than doubling it.
    music->Play();
    mixer.Update(world);
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(MixerWorld, VoicesOfADestroyedSourceFallSilent) {
    music->loop = true;
    music->Play();
    GameObject* fx = world.CreateGameObject("Sound");
    AudioSource* sound = fx->AddComponent<AudioSource>();
    sound->PlayOneShot(blip);
    mixer.Update(world);
    EXPECT_EQ(mixer.voiceCount(), 2u);
    world.DestroyImmediate(&music->gameObject());
    mixer.Update(world);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);
}

TEST_F(MixerWorld, ClipsAtOtherRatesArePlayedAtTheirOwnPitch) {
    AudioMixer fast(200); // the device runs twice the clip's rate
    fast.SetClipLookup([this](const std::string&) { return &blip; });
    music->PlayOneShot(blip);
    fast.Update(world);
    std::vector<float> out(2 * 30);
    fast.Mix(out.data(), 30);
    // Ten clip frames last twenty device frames.
    EXPECT_FLOAT_EQ(out[2 * 19], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 20], 0.0f);
}

TEST_F(MixerWorld, BetweenSamplesItInterpolates_AndLoudSumsBendUnderFullScale) {
    AudioClip ramp;
    ramp.name = "ramp";
    ramp.frequency = 100;
    ramp.samples = {0.0f, 0.4f};
    AudioMixer fast(200);
    fast.SetClipLookup([&](const std::string&) { return &ramp; });
    music->PlayOneShot(ramp);
    fast.Update(world);
    std::vector<float> out(2 * 4);
    fast.Mix(out.data(), 4);
    EXPECT_FLOAT_EQ(out[2 * 1], 0.2f) << "half way from 0 to 0.4";
    EXPECT_FLOAT_EQ(out[2 * 2], 0.4f);

    // Three loud one-shots together: 1.5 in sum comes out just under full scale.
    tone.samples.assign(50, 0.5f);
    for (int i = 0; i < 3; ++i)
        music->PlayOneShot(tone);
    mixer.Update(world);
    float loud = Mix(1)[0];
    EXPECT_LT(loud, 1.0f);
    EXPECT_GT(loud, 0.95f);
}

TEST_F(MixerWorld, StopClipSilencesTheOwnClipAndLetsOneShotsPlayOut) {
    music->loop = true;
    music->Play();
    music->PlayOneShot(blip);
    mixer.Update(world);
    music->StopClip();
    mixer.Update(world);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f) << "the blip alone";
}

TEST_F(MixerWorld, AStoppedClockOrAPausedGameHoldsEveryVoiceWhereItIs) {
    music->Play();
    mixer.Update(world);
    EXPECT_FLOAT_EQ(Mix(10)[9], 0.25f);
    for (bool clockStopped : {true, false}) {
        world.SetClockPaused(clockStopped);
        world.time().timeScale = clockStopped ? 1.0f : 0.0f;
        mixer.Update(world);
        for (float sample : Mix(100))
            ASSERT_EQ(sample, 0.0f) << (clockStopped ? "clock stopped" : "time scale 0");
        EXPECT_EQ(mixer.voiceCount(), 1u) << "the tone is held, not ended";
    }
    world.SetClockPaused(false);
    world.time().timeScale = 1.0f;
    mixer.Update(world);
    std::vector<float> s = Mix(50);
    EXPECT_FLOAT_EQ(s[39], 0.25f) << "the rest of the half-second tone plays on";
    EXPECT_EQ(s[40], 0.0f);
    music->Stop(); // before the fixture's clips go
}

} // namespace
} // namespace hh

namespace hh {
namespace {

// The mixer follows the record by event number, so trimming the record's front loses nothing new.
TEST_F(MixerWorld, EventsAfterTheRecordIsTrimmedStillPlay) {
    for (size_t round = 0; round < 8; ++round) {
        for (size_t i = 0; i < AudioSystem::kKeptEvents / 2; ++i)
            AudioSystem::Of(world).Record({0, AudioSystem::Kind::Stop, "Other", "", 1, nullptr});
        music->PlayOneShot(blip);
        mixer.Update(world);
        EXPECT_EQ(mixer.voiceCount(), round + 1) << "round " << round;
    }
    EXPECT_GT(AudioSystem::Of(world).firstIndex(), 0u) << "the record was trimmed on the way";
}

} // namespace
} // namespace hh
