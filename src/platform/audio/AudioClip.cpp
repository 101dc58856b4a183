#include "platform/audio/AudioClip.h"

#include "platform/core/Math.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace hh {

namespace {

uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
           (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}
uint16_t U16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

Error WavError(const std::string& name, const std::string& what) {
    return Error{name + ": " + what};
}

} // namespace

Result<std::unique_ptr<AudioClip>> AudioClip::FromWav(const std::string& bytes, const std::string& name) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return WavError(name, "not a RIFF/WAVE file");
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id = bytes.substr(at, 4);
        uint32_t size = U32(bytes, at + 4);
        size_t body = at + 8;
        if (size > bytes.size() - body)
            return WavError(name, "chunk \"" + id + "\" runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16)
                return WavError(name, "format chunk too short");
            format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            bits = U16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return WavError(name, "data before the format chunk");
            bool pcm = format == 1 && (bits == 8 || bits == 16);
            bool flt = format == 3 && bits == 32;
            if (!pcm && !flt)
                return WavError(name, "unsupported sample format " + std::to_string(format) + "/" +
                                          std::to_string(bits) + " bits");
            if (channels < 1 || rate == 0)
                return WavError(name, "no channels or no sample rate");
            auto clip = std::make_unique<AudioClip>();
            clip->name = name;
            clip->channels = channels;
            clip->frequency = static_cast<int>(rate);
            size_t step = static_cast<size_t>(bits / 8);
            size_t n = size / step;
            clip->samples.resize(n);
            for (size_t i = 0; i < n; ++i) {
                size_t p = body + i * step;
                if (bits == 8) {
                    clip->samples[i] = (uint8_t(bytes[p]) - 128) / 128.0f;
                } else if (bits == 16) {
                    clip->samples[i] = static_cast<int16_t>(U16(bytes, p)) / 32768.0f;
                } else {
                    uint32_t u = U32(bytes, p);
                    float f;
                    std::memcpy(&f, &u, sizeof f);
                    clip->samples[i] = f;
                }
            }
            return clip;
        }
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return WavError(name, haveFormat ? "no data chunk" : "no format chunk");
}

Result<std::unique_ptr<AudioClip>> AudioClip::FromJson(const Json& d, const std::string& name) {
    auto number = [&](const char* key, float fallback, float& out) -> bool {
        if (!d.contains(key)) {
            out = fallback;
            return true;
        }
        if (!d[key].is_number())
            return false;
        out = d[key].get<float>();
        return true;
    };
    if (!d.is_object())
        return Error{name + ": a sound description must be an object"};
    std::string wave = d.contains("wave") && d["wave"].is_string() ? d["wave"].get<std::string>() : "";
    if (wave != "sine" && wave != "square" && wave != "saw" && wave != "triangle" && wave != "noise")
        return Error{name + ": /wave: expected \"sine\", \"square\", \"saw\", \"triangle\" or \"noise\""};
    float freq, freqEnd, seconds, volume, attack = 0, release = 0;
    if (!number("freq", 440, freq) || !number("seconds", 0, seconds) || !number("volume", 1, volume) ||
        !number("freqEnd", freq, freqEnd))
        return Error{name + ": freq, freqEnd, seconds and volume must be numbers"};
    if (seconds <= 0 || seconds > 600)
        return Error{name + ": /seconds: expected a length between 0 and 600 seconds"};
    if (d.contains("envelope")) {
        const Json& e = d["envelope"];
        if (!e.is_object() || (e.contains("attack") && !e["attack"].is_number()) ||
            (e.contains("release") && !e["release"].is_number()))
            return Error{name + ": /envelope: expected {\"attack\": seconds, \"release\": seconds}"};
        attack = e.value("attack", 0.0f);
        release = e.value("release", 0.0f);
    }
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->frequency = 44100;
    size_t n = static_cast<size_t>(std::lround(seconds * clip->frequency));
    clip->samples.resize(n);
    double phase = 0;
    uint32_t noise = 0x12345678u;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / clip->frequency;
        float f = freq + (freqEnd - freq) * (t / seconds);
        phase += f / clip->frequency;
        phase -= std::floor(phase);
        float p = static_cast<float>(phase);
        float s = 0;
        if (wave == "sine") {
            s = std::sin(2.0f * Mathf::PI * p);
        } else if (wave == "square") {
            s = p < 0.5f ? 1.0f : -1.0f;
        } else if (wave == "saw") {
            s = 2.0f * p - 1.0f;
        } else if (wave == "triangle") {
            s = 1.0f - 4.0f * std::fabs(p - 0.5f);
        } else {
            noise = noise * 1664525u + 1013904223u;
            s = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        }
        float env = 1.0f;
        if (attack > 0 && t < attack)
            env = t / attack;
        if (release > 0 && seconds - t < release)
            env = std::min(env, (seconds - t) / release);
        clip->samples[i] = s * env * Mathf::Clamp01(volume);
    }
    return clip;
}

} // namespace hh
