// render_sound ASSETS NAME OUT.wav: loads assets/sounds/NAME as the game does and writes it as a
// 16-bit WAV, then prints its length, peak and loudness and how long the load took.
#include "platform/audio/AudioClip.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/RegisterCoreTypes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Emits the low bytes of v least significant first, as RIFF requires, whatever the host's byte
// order: 44100 in 2 bytes goes out as 0x44 0xAC.
void Put(std::ofstream& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool WriteWav(const hh::AudioClip& c, const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    if (!f)
        return false;
    const auto channels = static_cast<uint32_t>(c.channels);
    const auto rate = static_cast<uint32_t>(c.frequency);
    const auto bytes = static_cast<uint32_t>(c.samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 36 is 4 for "WAVE", 24 for the fmt chunk and
    // 8 for the data header.
    Put(f, 36 + bytes, 4);
    f.write("WAVEfmt ", 8);
    Put(f, 16, 4);
    Put(f, 1, 2);
    Put(f, channels, 2);
    Put(f, rate, 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put(f, rate * channels * 2, 4);
    Put(f, channels * 2, 2);
    Put(f, 16, 2);
    f.write("data", 4);
    Put(f, bytes, 4);
    // Clamping comes first so that loud samples saturate instead of wrapping in int16_t; 0.5
    // becomes 16384 and -1.0 becomes -32767.
    for (float s : c.samples)
        Put(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))),
            2);
    return static_cast<bool>(f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_sound ASSETS NAME OUT.wav\n");
        return 2;
    }
    hh::RegisterCoreTypes();
    hh::RegisterAudioTypes();
    hh::AssetDatabase db(argv[1]);
    // Started after the database is built, so the time covers the load alone.
    auto start = std::chrono::steady_clock::now();
    std::string problem;
    // The cast also yields null for an asset that is not an AudioClip.
    const auto* clip = dynamic_cast<const hh::AudioClip*>(db.Load("clip", argv[2], &problem));
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Printed even when the clip loaded; these errors alone don't change the exit code.
    for (const hh::LoadError& e : db.errors().all())
        std::fprintf(stderr, "%s\n", e.Format().c_str());
    if (!clip) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    // Measured on the unclamped floats, so peak can exceed 1.0 though the WAV cannot.
    float peak = 0;
    double sum = 0;
    for (float s : clip->samples) {
        peak = std::max(peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    // An empty clip would otherwise give 0/0, a NaN.
    double rms = clip->samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip->samples.size()));
    if (!WriteWav(*clip, argv[3])) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    // The 1e-9 floor keeps log10 finite, so silence prints as -180.0 dBFS.
    std::printf("%s: %.3f s, %d Hz, peak %.3f, rms %.3f (%.1f dBFS), loaded in %.1f ms\n", argv[2],
                clip->length(), clip->frequency, peak, rms, 20 * std::log10(std::max(rms, 1e-9)), ms);
    return 0;
}
