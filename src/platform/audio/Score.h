#pragma once

#include "platform/audio/ToneRecipe.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hh {

// Music written as note data and rendered once, at load, into one clip.
//
// JSON:
//   {"tempo": 108, "beatsPerBar": 4, "loop": true, "volume": 0.3, "rate": 22050,
//    "instruments": {"lead": [tone, ...], "kick": [tone]},        tones as ToneRecipe, no start/seconds
//    "tracks": [{"instrument": "lead", "volume": 1, "gate": 0.9,
//                "bars": ["E5:0.5 G5:0.5 C6 r A5+C6:2@0.7", ...]}]}
// A bar is a string of notes, each NOTE[:BEATS][@VELOCITY]: NOTE is a pitch like C4, F#3 or Bb5
// (A4 = 440 Hz), several joined by "+" for a chord, "x" for the instrument's own pitch (drums) or
// "r" for a rest; BEATS defaults to 1, VELOCITY (0..1) to 1. Every bar must fill beatsPerBar.
// "gate" is the share of each note's beats that the key is held before the release.
// A looping score lasts as long as its longest track; shorter tracks repeat to fill it (their
// length must divide it) and tails that run past the end sound again at the start, so the loop
// has no seam. A score that does not loop ends when its last tail does.
// "volume" is the peak level of the rendered clip: the mix is scaled to it. "rate" is the
// samples per second it is rendered at (default 44100): half of that halves the load time and
// the memory of a long loop, and the mixer plays it at its pitch either way.
class Score {
public:
    static std::optional<Score> Parse(const Json& j, const std::string& at, SynthReader& r);

    // Mono samples at rate() per second.
    std::vector<float> Render() const;
    int rate() const { return m_rate; }
    // Seconds of the loop (or of the notes, without the last tails, when it does not loop).
    float Seconds() const { return static_cast<float>(m_beats) * 60.0f / m_tempo; }

    struct Note {
        double beat = 0; // from the start of the track
        float beats = 1;
        std::vector<float> hz; // empty: the instrument's own pitch
        float velocity = 1;
    };
    struct Track {
        std::string instrument;
        float volume = 1;
        float gate = 0.9f;
        double beats = 0;
        std::vector<Note> notes;
    };
    const std::vector<Track>& tracks() const { return m_tracks; }

private:
    float m_tempo = 120;
    int m_beatsPerBar = 4;
    bool m_loop = false;
    float m_volume = 0.5f;
    int m_rate = 44100;
    double m_beats = 0;
    std::map<std::string, std::vector<ToneRecipe>> m_instruments;
    std::vector<Track> m_tracks;
};

// Frequency of a note name ("A4" = 440, "C#5", "Bb3"); nullopt when it is not one.
std::optional<float> NoteHz(const std::string& name);

} // namespace hh
