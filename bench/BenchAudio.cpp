// What sound costs: rendering the music's description at load, and mixing on the device thread.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

namespace {

// A missing file reads as empty text, which parse rejects with an exception, so a wrong name
// cannot pass for a silent sound.
hh::Json ReadSound(const std::string& name) {
    std::ifstream in(std::string(HH_ASSETS_DIR) + "/sounds/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return hh::Json::parse(text.str());
}

void BM_Render_Music(benchmark::State& state) {
    hh::Json music = ReadSound("background");
    for (auto _ : state) {
        // The JSON is parsed before the loop, so only building the clip is timed.
        auto clip = hh::AudioClip::FromJson(music, "background");
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_Render_Music)->Unit(benchmark::kMillisecond);

// One device buffer of 1024 stereo frames at 48 kHz (21 ms of sound) with the looping music and
// N-1 effects at another rate sounding over it.
void BM_Mix_Voices(benchmark::State& state) {
    auto music = hh::AudioClip::FromJson(ReadSound("background"), "background");
    auto effect = hh::AudioClip::FromJson(ReadSound("slot"), "slot");
    hh::World world;
    world.AddModule<hh::AudioSystem>();
    hh::AudioSource* source = world.CreateGameObject("Music")->AddComponent<hh::AudioSource>();
    source->clip.asset = music->get();
    source->loop = true;
    source->Play();
    // Starts at 1 because the music already takes one voice: an argument of 8 adds seven effects,
    // and 1 adds none.
    for (int64_t i = 1; i < state.range(0); ++i)
        source->PlayOneShot(**effect);
    hh::AudioMixer mixer(48000);
    mixer.SetClipLookup([&](const std::string&) { return effect->get(); });
    mixer.Update(world);
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
        // Effects run out while the music loops, so lost voices are replaced with the clock
        // stopped. With 8 wanted and 5 left, i runs from 5 to 7 and starts three.
        if (mixer.voiceCount() < static_cast<size_t>(state.range(0))) {
            state.PauseTiming();
            for (size_t i = mixer.voiceCount(); i < static_cast<size_t>(state.range(0)); ++i)
                source->PlayOneShot(**effect);
            mixer.Update(world);
            state.ResumeTiming();
        }
    }
    // An item is one stereo frame whatever the voice count, so the rates for 1 and 8 voices
    // compare directly.
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Mix_Voices)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
