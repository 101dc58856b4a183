/*
 * Makes audio clips of float samples, either by decoding WAV bytes or by rendering a JSON
 * description. The WAV reader walks the chunks and returns at the first data chunk, which must
 * come after the format. The JSON reader takes a score, a set of layers or a single tone; the last
 * two go through RenderLayers, which mixes them and scales the result to a peak. Both return an
 * error instead of a clip when the input is refused.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/Score.h"
#include "platform/audio/SynthReader.h"
#include "platform/audio/ToneRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace hh {

namespace {

// Reads little-endian whatever the machine's own order: the bytes 44 AC 00 00 in hex give 44100.
// The casts keep bytes above 127 from being sign-extended. The caller must make sure that four
// bytes are there.
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
           (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}
uint16_t U16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

constexpr int kMaxChannels = 8;
constexpr uint32_t kMinRate = 4000, kMaxRate = 192000;

Error WavError(const std::string& name, const std::string& what) {
    return Error{name + ": " + what};
}

constexpr int kSynthRate = 44100;

// Layers of a sound effect, each from its own start, scaled so that the loudest sample is `peak`.
std::vector<float> RenderLayers(const std::vector<ToneRecipe>& layers, float peak, float seconds = 0) {
    // The seconds passed in are a minimum: with 1 given, a layer that starts at 0.5 and lasts 1
    // makes the sound 1.5 seconds long, or 66150 samples.
    for (const ToneRecipe& t : layers)
        seconds = std::max(seconds, t.start + t.seconds);
    std::vector<float> out(static_cast<size_t>(std::lround(seconds * kSynthRate)), 0.0f);
    // The start value is fixed and goes up by one per layer, so a layer gets the same seed at
    // every rendering but not the same as the layer before it.
    uint32_t seed = 0x12345678u;
    for (const ToneRecipe& t : layers) {
        // A tone of 1 second with a release of 0.3 is held for 0.7. If the release is longer than
        // the tone, as with 0.5 in 0.2 seconds, the hold is 0 and the release is cut to 0.2.
        float hold = std::max(0.0f, t.seconds - t.release);
        ToneRecipe inside = t;
        inside.release = t.seconds - hold; // the release ends with the tone's seconds
        inside.Render(0, hold, 1, kSynthRate, out, static_cast<size_t>(std::lround(t.start * kSynthRate)),
                      false, ++seed);
    }
    float loudest = 0;
    for (float v : out)
        loudest = std::max(loudest, std::fabs(v));
    // Silence is left alone, which also avoids dividing by zero. Quiet sounds are raised: a
    // loudest sample of 0.25 and a peak of 0.5 double everything.
    if (loudest > 0)
        for (float& v : out)
            v *= peak / loudest;
    return out;
}

} // namespace

Result<std::unique_ptr<AudioClip>> AudioClip::FromWav(const std::string& bytes, const std::string& name) {
    // The length is tested first, so the comparisons stay within the bytes.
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
        // The loop's condition keeps body within the file, so the subtraction cannot wrap, as
        // adding a huge size might.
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
            // Format 1 is integer PCM and format 3 is IEEE float.
            bool pcm = format == 1 && (bits == 8 || bits == 16);
            bool flt = format == 3 && bits == 32;
            if (!pcm && !flt)
                return WavError(name, "unsupported sample format " + std::to_string(format) + "/" +
                                          std::to_string(bits) + " bits");
            // Lengths and mixing steps are computed from these in int; keep them to real devices.
            if (channels < 1 || channels > kMaxChannels)
                return WavError(name, std::to_string(channels) + " channels (expected 1 to " +
                                          std::to_string(kMaxChannels) + ")");
            if (rate < kMinRate || rate > kMaxRate)
                return WavError(name, "sample rate " + std::to_string(rate) + " (expected " +
                                          std::to_string(kMinRate) + " to " + std::to_string(kMaxRate) + ")");
            auto clip = std::make_unique<AudioClip>();
            clip->name = name;
            clip->channels = channels;
            clip->frequency = static_cast<int>(rate);
            size_t step = static_cast<size_t>(bits / 8);
            // Counts the samples of all channels together: one second of 16-bit stereo at 44100 is
            // 176400 bytes and 88200 samples. Leftover bytes that do not fill a sample are
            // dropped.
            size_t n = size / step;
            clip->samples.resize(n);
            for (size_t i = 0; i < n; ++i) {
                size_t p = body + i * step;
                if (bits == 8) {
                    // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 just
                    // under 1.
                    clip->samples[i] = (uint8_t(bytes[p]) - 128) / 128.0f;
                } else if (bits == 16) {
                    // The cast restores the sign: FFFF in hex is -1, not 65535.
                    clip->samples[i] = static_cast<int16_t>(U16(bytes, p)) / 32768.0f;
                } else {
                    uint32_t u = U32(bytes, p);
                    float f;
                    // Copies the bit pattern; a plain cast would convert the integer's value.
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

Result<std::unique_ptr<AudioClip>> AudioClip::FromJson(const Json& d, const std::string& name,
                                                       LoadErrors* errors, const std::string& file) {
    LoadErrors local;
    LoadErrors& sink = errors ? *errors : local;
    // The caller's list may already hold errors from elsewhere, so only those added after this
    // point count against this clip.
    const size_t before = sink.size();
    SynthReader r(sink, file.empty() ? name : file);
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->frequency = kSynthRate;
    if (!d.is_object()) {
        r.Fail("",
               "a sound description must be an object: a tone, {\"layers\": [...]} or {\"score\": {...}}");
    } else if (d.contains("score")) {
        r.OnlyKeys(d, "", {"score"});
        // A score can come back even though problems were reported, so both are tested before
        // rendering.
        if (std::optional<Score> score = Score::Parse(d["score"], "/score", r); score && !r.failures()) {
            clip->samples = score->Render();
            clip->frequency = score->rate();
        }
    } else if (d.contains("layers")) {
        r.OnlyKeys(d, "", {"layers", "volume", "seconds"});
        float peak = 1, seconds = 0;
        r.Number(d, "volume", "", 0.01f, 1, peak);
        r.Number(d, "seconds", "", 0, 600, seconds);
        std::vector<ToneRecipe> layers;
        const Json& list = d["layers"];
        if (!list.is_array() || list.empty())
            r.Fail("/layers", "expected a list of one or more tones");
        else
            for (size_t i = 0; i < list.size(); ++i)
                if (std::optional<ToneRecipe> t =
                        ToneRecipe::Parse(list[i], "/layers/" + std::to_string(i), true, r))
                    layers.push_back(*t);
        if (!r.failures())
            clip->samples = RenderLayers(layers, peak, seconds);
    } else if (std::optional<ToneRecipe> t = ToneRecipe::Parse(d, "", true, r)) {
        // One tone on its own: its volume is the peak level.
        float peak = std::min(1.0f, t->volume);
        t->volume = 1;
        clip->samples = RenderLayers({*t}, peak);
    }
    // Returns the first error that this call added; any others can be read in the caller's list,
    // if one was given.
    if (sink.size() != before)
        return Error{sink.all()[before].Format()};
    return clip;
}

} // namespace hh
