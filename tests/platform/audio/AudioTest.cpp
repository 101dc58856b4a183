/*
 * Checks two things: what an AudioSource reports and records while it plays on the game clock, and
 * what samples an AudioClip gets from WAV bytes, a JSON tone or a JSON score. The source tests
 * share a world with one source, move time by ticking, and read the AudioSystem's event record
 * alongside isPlaying. The clip tests never listen for an exact waveform; they measure length,
 * peak level and sign changes inside chosen time windows. Faulty input must be refused with an
 * error that names its place.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Score.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/RunTo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace hh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

using test::RunTo;

// The samples are all zero because the source tests need only a length: 2 s at a frequency of 1000
// gives 2000 samples.
AudioClip MakeClip(const std::string& name, float seconds, int frequency = 1000) {
    AudioClip c;
    c.name = name;
    c.frequency = frequency;
    c.samples.assign(static_cast<size_t>(seconds * frequency), 0.0f);
    return c;
}

// Lets a test act from inside the frame loop, with the game time of that frame. The callback must
// be set before the first tick, since calling an empty std::function throws.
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
    // Members are initialised in the order they are declared, so the audio system is in the world
    // before the source is created.
    AudioSystem& audio = world.AddModule<AudioSystem>();
    GameObject* go = world.CreateGameObject("Sound");
    AudioSource* source = go->AddComponent<AudioSource>();
};

TEST_F(AudioWorld, AudioSource_RepeatedStarts_AreRecordedOnTheGameClock_AndStopSilencesOnlyTheCurrentOne) {
    // Five starts a second apart of a 2 s clip, with a Stop at 2.5 s in between.
    source->clip.asset = &warning;
    int starts = 0;
    bool stopped = false;
    // The callback holds references to this test's locals, so the world may be ticked only while
    // the test body runs.
    go->AddComponent<Every>()->onUpdate = [&](double t) {
        // The count of starts is also the second at which the next one is due: 0, 1, 2, 3, 4. The
        // 1e-7 accepts a frame whose summed time falls a hair short of that second, which would
        // otherwise start one frame late.
        if (starts < 5 && t + 1e-7 >= starts) {
            source->Play();
            ++starts;
        }
        if (!stopped && t + 1e-7 >= 2.5) {
            EXPECT_TRUE(source->isPlaying());
            source->Stop();
            // The start at 1 s would have lasted until 3 s, so silence at 2.5 s shows that nothing
            // of it is left after the start at 2 s and this Stop.
            EXPECT_FALSE(source->isPlaying());
            stopped = true;
        }
    };
    RunTo(world, 5.0);
    std::vector<double> plays = audio.TimesOf("Sound", AudioSystem::Kind::Play);
    // An ASSERT, because the loop below indexes five entries.
    ASSERT_EQ(plays.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(plays[static_cast<size_t>(i)], i, 1e-4);
    std::vector<double> stops = audio.TimesOf("Sound", AudioSystem::Kind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0], 2.5, 1e-4);
    EXPECT_TRUE(source->isPlaying()); // the start at 4 s runs until 6 s
    // Looking one frame before the end and again at the end pins the finish to a single frame.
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
    // The second shot is the latest event, and its record carries the volume it was given.
    EXPECT_EQ(audio.events().back().volume, 0.5f);
    RunTo(world, 0.5);
    EXPECT_FALSE(source->isPlaying());
    // One-shots are recorded under their own kind, so a search for Play finds none of them.
    EXPECT_TRUE(audio.TimesOf("Sound", AudioSystem::Kind::Play).empty());

    // The first two shots have ended by now, so this one alone shows that Stop silences one-shots
    // as well as the source's own clip.
    source->PlayOneShot(pickup);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioWorld, AudioSource_LoopPlaysUntilStop_PlayWithoutClipDoesNothing) {
    LogCapture log;
    // No clip is set yet. Play then does nothing and logs nothing, unlike the null one-shot after
    // it.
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
    // Six whole turns lead back to the start of the clip; the tolerance of 0.02 leaves room for
    // one frame of 1/60 s.
    EXPECT_NEAR(source->time(), 0.0f, 0.02f); // 3 s into a 0.5 s loop
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Stop(); // stopping a silent source records nothing
    EXPECT_EQ(audio.TimesOf("Sound", AudioSystem::Kind::Stop).size(), 1u);
}

TEST_F(AudioWorld, AudioSource_DisablingItStopsTheSound) {
    source->clip.asset = &warning;
    source->Play();
    // No tick follows: disabling the source must silence it at once, and it is recorded as a Stop
    // like any other.
    source->set_enabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.TimesOf("Sound", AudioSystem::Kind::Stop).size(), 1u);
}

// An empty list gives 0, the same as silence, so a check for silence says something only if its
// window lies inside the clip.
float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

// Turns seconds into sample positions with the frequency alone, so the times are right for one
// channel. The end is cut to the clip's length, and a window that starts past the end comes back
// empty.
std::vector<float> Window(const AudioClip& c, float from, float to) {
    auto a = static_cast<size_t>(from * static_cast<float>(c.frequency));
    auto b = std::min(c.samples.size(), static_cast<size_t>(to * static_cast<float>(c.frequency)));
    return a < b ? std::vector<float>(c.samples.begin() + static_cast<long>(a),
                                      c.samples.begin() + static_cast<long>(b))
                 : std::vector<float>{};
}

// Sign changes between `from` and `to` seconds: twice the pitch times the time, for a tone.
double Crossings(const AudioClip& c, float from, float to) {
    std::vector<float> w = Window(c, from, to);
    int n = 0;
    // Zero counts as not negative, so a stretch of silence adds no crossings.
    for (size_t i = 1; i < w.size(); ++i)
        n += (w[i - 1] < 0) != (w[i] < 0);
    return n;
}

// Builds a WAV file in memory from the given header values, even impossible ones, and can leave
// out either chunk. RIFF pads chunks of odd length and this adds no padding, so the data must have
// an even number of bytes.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data,
                bool withFmt = true, bool withData = true) {
    // WAV numbers are little-endian; taking the bytes out by shifting gives that order on any
    // host.
    auto u32 = [](uint32_t v) {
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    std::string body = "WAVE";
    // The 16 bytes are the plain PCM header. Its last derived fields are bytes per second and
    // bytes per frame: 8000 Hz, stereo, 16 bits gives 32000 and 4. For the absurd rates and
    // channel counts these products wrap round to the field's width.
    if (withFmt)
        body += "fmt " + u32(16) + u16(format) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8) +
                u16(uint16_t(channels * bits / 8)) + u16(bits);
    if (withData)
        body += "data" + u32(static_cast<uint32_t>(data.size())) + data;
    // The RIFF size counts from "WAVE" onwards, so it is 8 less than the length of the file.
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
    // Samples are divided by 32768: 16384 becomes 0.5 and -32768 exactly -1, while 32767 stays
    // just under 1.
    EXPECT_EQ(c.samples[1], 0.5f);
    EXPECT_EQ(c.samples[2], -1.0f);
    // Length counts frames, not samples: four samples in two channels are two frames.
    EXPECT_NEAR(c.length(), 2.0f / 8000.0f, 1e-9f);
}

TEST(AudioClipTest, FromWav_RejectsMalformedFiles) {
    struct Case {
        const char* why;
        std::string bytes;
    };
    std::string pcm(8, '\0');
    std::string truncated = Wav(1, 1, 8000, 16, pcm);
    // Cut after the header was written, so the data chunk still claims 8 bytes while only 5 are
    // there.
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {"not RIFF", "RIFX" + Wav(1, 1, 8000, 16, pcm).substr(4)},
        {"too short", "RIFF"},
        {"24-bit", Wav(1, 1, 8000, 24, pcm)},
        {"no data chunk", Wav(1, 1, 8000, 16, pcm, true, false)},
        {"data before fmt", Wav(1, 1, 8000, 16, pcm, false, true)},
        {"chunk past the end", truncated},
        {"no sample rate", Wav(1, 1, 0, 16, pcm)},
        {"a rate no device plays", Wav(1, 1, 0x7fffffff, 16, pcm)},
        {"more channels than any speaker set", Wav(1, 65535, 8000, 16, pcm)},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::FromWav(c.bytes, "bad");
        EXPECT_FALSE(clip) << c.why;
        // Only a refused file has an error to read; its text starts with the name passed to
        // FromWav.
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
    EXPECT_NEAR(Peak(c.samples), 1.0f, 1e-3f);
    // The window stays clear of the 0.01 s attack and the 0.05 s release. A 660 Hz tone changes
    // sign 132 times in 0.1 s, and the 3 allows for waves cut at the window's edges.
    EXPECT_NEAR(Crossings(c, 0.05f, 0.15f), 2 * 660 * 0.1, 3);

    auto noiseA =
        AudioClip::FromJson(Json::parse(R"({"wave": "noise", "seconds": 0.1, "volume": 0.5})"), "n");
    auto noiseB =
        AudioClip::FromJson(Json::parse(R"({"wave": "noise", "seconds": 0.1, "volume": 0.5})"), "n");
    ASSERT_TRUE(noiseA && noiseB);
    EXPECT_EQ((*noiseA)->samples, (*noiseB)->samples); // the same on every run
    // Noise rarely touches its limits by chance, so hitting 0.5 this closely shows that the volume
    // sets the level of the loudest sample.
    EXPECT_NEAR(Peak((*noiseA)->samples), 0.5f, 1e-6f);
}

TEST(AudioClipTest, FromJson_LayersStartOnTime_AndTheMixPeaksAtTheVolume) {
    auto clip = AudioClip::FromJson(Json::parse(R"({"volume": 0.6, "seconds": 0.5, "layers": [
        {"wave": "sine", "freq": 400, "seconds": 0.05},
        {"wave": "square", "freq": 800, "start": 0.1, "seconds": 0.05, "volume": 3}]})"),
                                    "two");
    ASSERT_TRUE(clip) << clip.error();
    const AudioClip& c = **clip;
    EXPECT_NEAR(c.length(), 0.5f, 1e-4f) << "padded to the description's seconds";
    // The second layer's volume of 3 does not raise the result: the finished mix still peaks at
    // the clip's own volume of 0.6.
    EXPECT_NEAR(Peak(c.samples), 0.6f, 1e-4f);
    EXPECT_NEAR(Crossings(c, 0.0f, 0.05f), 2 * 400 * 0.05, 3);
    // The first layer ends at 0.05 s and the second starts at 0.1 s; the window lies between them,
    // and the samples must be exactly zero.
    EXPECT_EQ(Peak(Window(c, 0.06f, 0.095f)), 0.0f) << "silent between the layers";
    EXPECT_NEAR(Crossings(c, 0.1f, 0.15f), 2 * 800 * 0.05, 3);
    EXPECT_EQ(Peak(Window(c, 0.16f, 0.5f)), 0.0f);
}

TEST(AudioClipTest, FromJson_RefusesBadDescriptionsWithTheirPointers) {
    struct Case {
        const char* json;
        const char* pointer;
        // A fragment that must occur somewhere in the message, so the rest of its wording can
        // change freely.
        const char* says;
    };
    const char* score = R"({"score": {"instruments": {"lead": [{"wave": "sine"}]}, "tracks": [%s]}})";
    // Puts the tracks in place of the %s by a plain string replace; the template never goes
    // through printf.
    auto Score = [&](const std::string& tracks) {
        std::string s = score;
        return s.replace(s.find("%s"), 2, tracks);
    };
    // These strings have names because the table below keeps only their c_str pointers, which
    // would dangle if the strings were temporaries.
    const std::string bars3 = Score(R"({"instrument": "lead", "bars": ["C4 E4 G4"]})");
    const std::string unknown = Score(R"({"instrument": "leed", "bars": ["C4:4"]})");
    const std::string notANote = Score(R"({"instrument": "lead", "bars": ["H4:4"]})");
    // The bar adds up to four beats, so the velocity of 1.5 is the one thing left to refuse.
    const std::string velocity = Score(R"({"instrument": "lead", "bars": ["C4:2@1.5 r:2"]})");
    // Two bars are 8 beats and three are 12. A shorter track repeats to fill the loop, and 8 does
    // not go into 12 a whole number of times.
    std::string loop = Score(R"({"instrument": "lead", "bars": ["C4:4", "C4:4"]},
                                {"instrument": "lead", "bars": ["C4:4", "C4:4", "C4:4"]})");
    // Makes loop a field of the score itself. This has to come before the table takes c_str, as
    // inserting may move the string's storage.
    loop.insert(loop.find("\"instruments\""), R"("loop": true, )");
    const Case cases[] = {
        {R"({"wave": "buzz", "seconds": 1})", "/wave", "expected \"sine\""},
        {R"({"wave": "sine", "seconds": 0})", "/seconds", "from 0.001 to 600"},
        {R"({"wave": "sine", "seconds": "long"})", "/seconds", "expected a number"},
        {R"({"wave": "sine", "seconds": 1, "envelope": 3})", "/envelope", "expected {"},
        {R"({"wave": "sine", "seconds": 1, "envelope": {"sustain": 2}})", "/envelope/sustain", "from 0 to 1"},
        {R"({"wave": "square", "seconds": 1, "partials": [[1, 1]]})", "/partials", "sine"},
        {R"({"wave": "sine", "seconds": 1, "frq": 3})", "/frq", "did you mean \"freq\""},
        {R"({"layers": []})", "/layers", "one or more tones"},
        {R"({"layers": [{"wave": "sine"}]})", "/layers/0/seconds", "length in seconds"},
        {R"({"score": {"instruments": {"lead": [{"wave": "sine", "seconds": 1}]}, "tracks": []}})",
         "/score/instruments/lead/0/seconds", "unknown field"},
        {bars3.c_str(), "/score/tracks/0/bars/0", "the bar lasts 3 beats; a bar has 4"},
        {unknown.c_str(), "/score/tracks/0/instrument", "no instrument \"leed\" (did you mean \"lead\"?)"},
        {notANote.c_str(), "/score/tracks/0/bars/0", "\"H4\" is not a note"},
        {velocity.c_str(), "/score/tracks/0/bars/0", "velocity"},
        {loop.c_str(), "/score/tracks/0/bars", "8 beats, which does not divide the loop's 12"},
        {"[1, 2]", "", "must be an object"},
    };
    for (const Case& c : cases) {
        LoadErrors errors;
        auto clip = AudioClip::FromJson(Json::parse(c.json), "bad", &errors, "sounds/bad.json");
        EXPECT_FALSE(clip) << c.json;
        // Stops the test here when nothing was reported, since front on an empty list is
        // undefined.
        ASSERT_FALSE(errors.empty()) << c.json;
        const LoadError& e = errors.all().front();
        EXPECT_EQ(e.file, "sounds/bad.json");
        // An empty pointer stands for the whole document, as in the case where the description is
        // a list and not an object.
        EXPECT_EQ(e.pointer, c.pointer) << c.json << "\n" << e.Format();
        EXPECT_NE(e.message.find(c.says), std::string::npos) << c.json << "\n" << e.Format();
    }
}

TEST(ScoreTest, NoteNamesGiveTheirPitches) {
    // Equal temperament around A4 at 440 Hz: C4 lies nine semitones lower, 440 x 2^(-9/12) =
    // 261.626.
    const std::pair<const char*, float> named[] = {{"A4", 440.0f},    {"C4", 261.626f},  {"A3", 220.0f},
                                                   {"C#5", 554.365f}, {"Bb3", 233.082f}, {"C0", 16.352f}};
    for (const auto& [name, hz] : named) {
        ASSERT_TRUE(NoteHz(name)) << name;
        EXPECT_NEAR(*NoteHz(name), hz, 0.01f) << name;
    }
    // H is no note letter, c is lower case, C and A# lack an octave, A44 has a digit too many, and
    // C9 lies beyond the octaves accepted.
    for (const char* bad : {"H4", "C9", "C", "c4", "A#", "A44", ""})
        EXPECT_FALSE(NoteHz(bad)) << bad;
}

TEST(ScoreTest, NotesSoundOnTheirBeatsAtTheirPitch_AndAScoreThatDoesNotLoopEndsWithItsLastTail) {
    // One beat a second; the key is held for the whole note (gate 1) and released over 0.2 s.
    auto clip = AudioClip::FromJson(Json::parse(R"({"score": {"tempo": 60, "volume": 0.5,
        "instruments": {"flute": [{"wave": "sine", "envelope": {"release": 0.2}}]},
        "tracks": [{"instrument": "flute", "gate": 1, "bars": ["A4 r A5:2@0.5"]}]}})"),
                                    "tune");
    ASSERT_TRUE(clip) << clip.error();
    const AudioClip& c = **clip;
    // One beat of A4, one of rest and two of A5 make 4 s, and the last note's release adds 0.2 s.
    EXPECT_NEAR(c.length(), 4.2f, 0.01f);
    EXPECT_NEAR(Peak(c.samples), 0.5f, 1e-4f);
    EXPECT_NEAR(Crossings(c, 0.2f, 0.8f), 2 * 440 * 0.6, 4);
    // The rest runs from 1 s to 2 s, but the A4 fades until 1.2 s, so the window opens after that.
    EXPECT_LT(Peak(Window(c, 1.25f, 1.95f)), 1e-6f) << "the rest";
    EXPECT_NEAR(Crossings(c, 2.2f, 2.8f), 2 * 880 * 0.6, 4);
    // The full-velocity A4 sets the peak at 0.5, so the A5 at velocity 0.5 reaches 0.25.
    EXPECT_NEAR(Peak(Window(c, 2.2f, 2.8f)), 0.25f, 0.01f) << "half the velocity, half the level";
}

TEST(ScoreTest, ALoopRepeatsShortTracksAndItsTailsSoundAgainAtTheStart) {
    // Four beats a second: the melody lasts two bars, the drum one bar and repeats.
    auto clip = AudioClip::FromJson(Json::parse(R"({"score": {"tempo": 240, "loop": true, "rate": 8000,
        "instruments": {"lead": [{"wave": "sine", "envelope": {"release": 0.3}}],
                        "drum": [{"wave": "sine", "freq": 100, "envelope": {"decay": 0.05, "sustain": 0}}]},
        "tracks": [{"instrument": "lead", "gate": 1, "bars": ["r:4", "r:3 A4"]},
                   {"instrument": "drum", "bars": ["r:2 x r"]}]}})"),
                                    "loop");
    ASSERT_TRUE(clip) << clip.error();
    const AudioClip& c = **clip;
    EXPECT_EQ(c.frequency, 8000);
    EXPECT_NEAR(c.length(), 2.0f, 1e-3f) << "exactly the loop, the last note's tail wrapped";
    // A beat lasts 0.25 s, so the A4 sounds from 1.75 s to the end at 2 s. Its 0.3 s release has
    // no room left there and is heard from 0 to 0.3 s instead.
    EXPECT_NEAR(Crossings(c, 0.0f, 0.25f), 2 * 440 * 0.25, 4) << "the tail of the A4 that ends the loop";
    // Between the end of that tail at 0.3 s and the drum's beat at 0.5 s nothing sounds.
    EXPECT_LT(Peak(Window(c, 0.31f, 0.49f)), 1e-6f);
    // The drum's x falls on the third beat of its bar, at 0.5 s. Its track is one bar long, so the
    // repeat brings the next hit at 1.5 s.
    EXPECT_GT(Peak(Window(c, 0.5f, 0.55f)), 0.1f) << "the drum in the first bar";
    EXPECT_LT(Peak(Window(c, 0.8f, 0.99f)), 1e-6f);
    EXPECT_GT(Peak(Window(c, 1.5f, 1.55f)), 0.1f) << "and again in the second";
}

} // namespace
} // namespace hh

namespace hh {
namespace {

TEST_F(AudioWorld, ALongGameKeepsTheLatestEventsOnly) {
    source->clip.asset = &pickup;
    // Far more events than the record keeps, all at one moment because the world is never ticked.
    for (int i = 0; i < 20000; ++i)
        source->PlayOneShot(pickup);
    source->Stop();
    EXPECT_GE(audio.events().size(), AudioSystem::kKeptEvents);
    // The record may grow to twice the kept number before its front is cut, so its size is only
    // known to lie between the two bounds.
    EXPECT_LE(audio.events().size(), 2 * AudioSystem::kKeptEvents);
    // firstIndex is the number of events already dropped; with those still held it gives the 20000
    // shots and the one Stop.
    EXPECT_EQ(audio.firstIndex() + audio.events().size(), 20001u) << "every event is counted";
    EXPECT_EQ(audio.events().back().kind, AudioSystem::Kind::Stop);
    audio.Clear();
    // Clearing empties the record but does not restart the numbering, so a reader that follows
    // events by number keeps its place.
    EXPECT_EQ(audio.firstIndex(), 20001u);
}

} // namespace
} // namespace hh
