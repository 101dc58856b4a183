#pragma once

#include "platform/core/Result.h"
#include "platform/data/Asset.h"
#include "platform/data/Json.h"
#include "platform/data/LoadErrors.h"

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
    // A sound synthesised from a description (rendered here, once): one tone (see ToneRecipe),
    // {"volume": peak, "layers": [tones with "start" and "seconds"], "seconds": at least} for an
    // effect (it lasts until its last layer ends, or "seconds" if that is longer), or
    // {"score": {...}} for music written as notes (see Score). The loudest sample comes out at
    // the description's volume (default 1). Problems go to `errors` as file, pointer, message
    // (file defaults to `name`); the result's error is the first of them.
    static Result<std::unique_ptr<AudioClip>> FromJson(const Json& description, const std::string& name,
                                                       LoadErrors* errors = nullptr,
                                                       const std::string& file = "");
};

} // namespace hh
