#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace hh {

class World;
class AudioClip;
class AudioSource;

// Plays what the world's audio sources play: after each frame it takes the starts, one-shots
// and stops the AudioSystem recorded and turns them into voices; the device thread pulls
// mixed samples with Mix. A source's own clip follows the source's live volume and loop flag;
// one-shots keep the volume they started with. Voices of a source that is gone fall silent.
// Clips at another rate than the device's play at their own pitch, interpolated linearly.
// Mixing is one plain loop per voice: no calls per sample, nothing allocated on the device thread.
// While the world's clock is stopped or its time scale is 0 (the game paused) every voice
// holds where it is and the device gets silence.
class AudioMixer {
public:
    // Finds a clip by the name the AudioSystem records ("pickup"); null when unknown.
    using ClipLookup = std::function<const AudioClip*(const std::string& name)>;

    explicit AudioMixer(int sampleRate = 48000) : m_rate(sampleRate) {}
    void SetClipLookup(ClipLookup lookup) { m_lookup = std::move(lookup); }

    // Main thread, once per frame after the world's tick.
    void Update(World& world);
    // Device thread: fills `frames` interleaved stereo frames, in -1..1.
    void Mix(float* out, size_t frames);

    size_t voiceCount() const;
    int sampleRate() const { return m_rate; }

private:
    struct Voice {
        const AudioSource* source = nullptr; // compared, read only while the source is alive
        const AudioClip* clip = nullptr;
        bool own = false; // the source's own clip (Play), else a one-shot
        bool loop = false;
        float volume = 1;
        double position = 0; // in the clip's frames
    };

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    uint64_t m_seen = 0; // events of the AudioSystem already turned into voices, over the whole run
    std::vector<AudioSource*> m_sources;    // scratch of Update
    std::vector<const AudioSource*> m_live; // the same, sorted
    bool m_held = false;
    int m_rate;
    ClipLookup m_lookup;
};

} // namespace hh
