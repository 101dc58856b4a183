#pragma once

#include "platform/core/Result.h"
#include "platform/data/Asset.h"
#include "platform/data/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace hh {

// A sound held in memory: interleaved samples in -1..1.
class AudioClip final : public Asset {
public:
    std::string name;           // the file name without folder or extension ("pickup")
    std::vector<float> samples; // interleaved when channels > 1
    int frequency = 44100;      // samples per second per channel
    int channels = 1;

    // Seconds; what isPlaying is timed by.
    float length() const {
        return frequency > 0 && channels > 0 ? static_cast<float>(samples.size()) / (frequency * channels)
                                             : 0.0f;
    }

    // A RIFF/WAVE file with 8- or 16-bit integer or 32-bit float PCM.
    static Result<std::unique_ptr<AudioClip>> FromWav(const std::string& bytes, const std::string& name);
    // A synthesised sound from a small description:
    //   {"wave": "sine"|"square"|"saw"|"triangle"|"noise", "freq": 660, "seconds": 0.2,
    //    "volume": 0.8, "freqEnd": 880, "envelope": {"attack": 0.01, "release": 0.05}}
    // freq in Hz (freqEnd slides to it), seconds > 0, volume 0..1 (default 1); the envelope
    // ramps in and out linearly over the given seconds. Noise is the same on every run.
    static Result<std::unique_ptr<AudioClip>> FromJson(const Json& description, const std::string& name);
};

} // namespace hh
