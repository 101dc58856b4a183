#pragma once

#include "platform/audio/SynthReader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace hh {

// One synthesised tone: an oscillator (or noise) shaped by an envelope, a pitch slide,
// vibrato, tremolo and one-pole filters. A sound effect layers a few of these; an instrument
// of a score is a few of these played at each note's pitch.
//
// JSON (every field optional but "wave"):
//   {"wave": "sine"|"square"|"saw"|"triangle"|"noise",
//    "freq": 440,                 Hz; fixed pitch (a note's pitch is ignored)
//    "ratio": 1,                  else: multiple of the note's pitch (C4 in a sound effect)
//    "freqEnd": 220,              Hz (or a ratio, as freq/ratio): slides there over the tone,
//    "glide": 0.05,               or over this many seconds, then stays
//    "duty": 0.5,                 square only: share of the period that is high
//    "partials": [[1, 1], [2.76, 0.4]],  sine only: [frequency multiple, level] pairs
//    "volume": 1,                 level of this tone, 0..4
//    "start": 0, "seconds": 0.2,  sound effects only: when it begins and how long it lasts
//    "envelope": {"attack": s, "decay": s, "sustain": 0..1, "release": s},
//    "vibrato": {"rate": Hz, "depth": semitones}, "tremolo": {"rate": Hz, "depth": 0..1},
//    "lowpass": Hz, "highpass": Hz}
struct ToneRecipe {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    Wave wave = Wave::Sine;
    std::optional<float> freq; // fixed pitch
    float ratio = 1;
    std::optional<float> freqEnd;
    float glide = 0; // 0: the whole tone
    float duty = 0.5f;
    std::vector<std::pair<float, float>> partials; // empty: the plain wave
    float volume = 1;
    float start = 0;
    float seconds = 0;
    float attack = 0, decay = 0, sustain = 1, release = 0;
    float vibratoRate = 0, vibratoDepth = 0;
    float tremoloRate = 0, tremoloDepth = 0;
    float lowpass = 0, highpass = 0; // 0: off

    // `isEffect`: "start" and "seconds" belong to it (a layer of a sound effect), not to notes.
    static std::optional<ToneRecipe> Parse(const Json& j, const std::string& at, bool isEffect,
                                           SynthReader& r);

    // Adds one tone to `out` from frame `at` on: the gate is open for `hold` seconds, then the
    // release runs. Frames past the end wrap to the start when `wrap`, else are dropped.
    // `seed` picks the noise, so a render is the same on every run.
    void Render(float noteHz, float hold, float gain, int rate, std::vector<float>& out, size_t at, bool wrap,
                uint32_t seed) const;
    // Seconds the tone sounds for a gate of `hold` seconds.
    float Length(float hold) const { return hold + release; }
};

} // namespace hh
