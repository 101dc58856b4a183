#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace hh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void RunTo(World& w, double t) {
    while (w.time().frameCount == 0 || w.time().time + 1e-7 < t)
        w.Tick(kDt);
}

AudioClip MakeClip(const std::string& name, float seconds, int frequency = 1000) {
    AudioClip c;
    c.name = name;
    c.frequency = frequency;
    c.samples.assign(static_cast<size_t>(seconds * frequency), 0.0f);
    return c;
}

class Every : public Behaviour {
public:
    std::function<void(double)> onUpdate;
    void Update() override { onUpdate(world().time().time); }
};

class AudioWorld : public ::testing::Test {
protected:
    // Clips first: they must outlive the world, whose teardown stops the sources.
    AudioClip warning = MakeClip("warning", 2.0f);
    AudioClip pickup = MakeClip("pickup", 0.5f);
    World world;
    AudioSystem& audio = world.AddModule<AudioSystem>();
    GameObject* go = world.CreateGameObject("Sound");
    AudioSource* source = go->AddComponent<AudioSource>();
};

TEST_F(AudioWorld, AudioSource_RepeatedStarts_AreRecordedOnTheGameClock_AndStopSilencesOnlyTheCurrentOne) {
    // Five starts a second apart of a 2 s clip, with a Stop at 2.5 s in between.
    source->clip.asset = &warning;
    int starts = 0;
    bool stopped = false;
    go->AddComponent<Every>()->onUpdate = [&](double t) {
        if (starts < 5 && t + 1e-7 >= starts) {
            source->Play();
            ++starts;
        }
        if (!stopped && t + 1e-7 >= 2.5) {
            EXPECT_TRUE(source->isPlaying());
            source->Stop();
            EXPECT_FALSE(source->isPlaying());
            stopped = true;
        }
    };
    RunTo(world, 5.0);
    std::vector<double> plays = audio.TimesOf("Sound", AudioSystem::Kind::Play);
    ASSERT_EQ(plays.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(plays[static_cast<size_t>(i)], i, 1e-4);
    std::vector<double> stops = audio.TimesOf("Sound", AudioSystem::Kind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0], 2.5, 1e-4);
    EXPECT_TRUE(source->isPlaying()); // the start at 4 s runs until 6 s
    RunTo(world, 6.0 - kDt);
    EXPECT_TRUE(source->isPlaying());
    RunTo(world, 6.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioWorld, AudioSource_OneShots_OverlapAndKeepTheOwnClip) {
    source->clip.asset = &warning;
    world.Tick(kDt);
    source->PlayOneShot(pickup, 1.0f);
    source->PlayOneShot(pickup, 0.5f);
    EXPECT_EQ(source->clip.get(), &warning);
    EXPECT_TRUE(source->isPlaying());
    std::vector<double> shots = audio.TimesOf("Sound", AudioSystem::Kind::OneShot);
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(audio.events().back().volume, 0.5f);
    RunTo(world, 0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio.TimesOf("Sound", AudioSystem::Kind::Play).empty());

    source->PlayOneShot(pickup);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioWorld, AudioSource_LoopPlaysUntilStop_PlayWithoutClipDoesNothing) {
    LogCapture log;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio.events().empty());
    EXPECT_EQ(log.Lines().size(), 1u); // the null one-shot says so

    source->clip.asset = &pickup;
    source->loop = true;
    source->Play();
    RunTo(world, 3.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, 0.02f); // 3 s into a 0.5 s loop
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Stop(); // stopping a silent source records nothing
    EXPECT_EQ(audio.TimesOf("Sound", AudioSystem::Kind::Stop).size(), 1u);
}

TEST_F(AudioWorld, AudioSource_DisablingItStopsTheSound) {
    source->clip.asset = &warning;
    source->Play();
    source->set_enabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.TimesOf("Sound", AudioSystem::Kind::Stop).size(), 1u);
}

std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data,
                bool withFmt = true, bool withData = true) {
    auto u32 = [](uint32_t v) {
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    std::string body = "WAVE";
    if (withFmt)
        body += "fmt " + u32(16) + u16(format) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8) +
                u16(uint16_t(channels * bits / 8)) + u16(bits);
    if (withData)
        body += "data" + u32(static_cast<uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

TEST(AudioClipTest, FromWav_Reads16BitPcm) {
    // Samples 0, 16384 (0.5), -32768 (-1), 32767, stereo at 8 kHz: two frames.
    std::string data{0, 0, 0, 0x40, 0, char(0x80), char(0xff), 0x7f};
    auto clip = AudioClip::FromWav(Wav(1, 2, 8000, 16, data), "beep");
    ASSERT_TRUE(clip) << clip.error();
    const AudioClip& c = **clip;
    EXPECT_EQ(c.name, "beep");
    EXPECT_EQ(c.channels, 2);
    ASSERT_EQ(c.samples.size(), 4u);
    EXPECT_EQ(c.samples[1], 0.5f);
    EXPECT_EQ(c.samples[2], -1.0f);
    EXPECT_NEAR(c.length(), 2.0f / 8000.0f, 1e-9f);
}

TEST(AudioClipTest, FromWav_RejectsMalformedFiles) {
    struct Case {
        const char* why;
        std::string bytes;
    };
    std::string pcm(8, '\0');
    std::string truncated = Wav(1, 1, 8000, 16, pcm);
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {"not RIFF", "RIFX" + Wav(1, 1, 8000, 16, pcm).substr(4)},
        {"too short", "RIFF"},
        {"24-bit", Wav(1, 1, 8000, 24, pcm)},
        {"no data chunk", Wav(1, 1, 8000, 16, pcm, true, false)},
        {"data before fmt", Wav(1, 1, 8000, 16, pcm, false, true)},
        {"chunk past the end", truncated},
        {"no sample rate", Wav(1, 1, 0, 16, pcm)},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::FromWav(c.bytes, "bad");
        EXPECT_FALSE(clip) << c.why;
        if (!clip) {
            EXPECT_EQ(clip.error().rfind("bad: ", 0), 0u) << clip.error();
        }
    }
}

TEST(AudioClipTest, FromJson_SynthesisesTheDescribedSound) {
    auto clip = AudioClip::FromJson(
        Json::parse(
            R"({"wave": "sine", "freq": 660, "seconds": 0.2, "envelope": {"attack": 0.01, "release": 0.05}})"),
        "pickup");
    ASSERT_TRUE(clip) << clip.error();
    const AudioClip& c = **clip;
    EXPECT_NEAR(c.length(), 0.2f, 1e-4f);
    EXPECT_EQ(c.samples.front(), 0.0f); // the attack starts from silence
    float peak = 0;
    for (float s : c.samples)
        peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 1.0f, 1e-3f);

    auto noiseA =
        AudioClip::FromJson(Json::parse(R"({"wave": "noise", "seconds": 0.1, "volume": 0.5})"), "n");
    auto noiseB =
        AudioClip::FromJson(Json::parse(R"({"wave": "noise", "seconds": 0.1, "volume": 0.5})"), "n");
    ASSERT_TRUE(noiseA && noiseB);
    EXPECT_EQ((*noiseA)->samples, (*noiseB)->samples); // the same on every run

    for (const char* bad : {R"({"wave": "buzz", "seconds": 1})", R"({"wave": "sine", "seconds": 0})",
                            R"({"wave": "sine", "seconds": "long"})",
                            R"({"wave": "sine", "seconds": 1, "envelope": 3})", R"([1, 2])"})
        EXPECT_FALSE(AudioClip::FromJson(Json::parse(bad), "bad")) << bad;
}

} // namespace
} // namespace hh
