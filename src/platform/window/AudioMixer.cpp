/*
 * Turns the audio system's event record into a list of voices and sums those voices into
 * interleaved stereo floats. Update reads the events it has not yet seen, adds or removes voices,
 * then refreshes them from their sources; Mix advances each voice and drops the finished ones.
 * Both hold m_mutex while they touch the voices, so Mix can be called from an audio callback.
 */
#include "platform/window/AudioMixer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

#include <algorithm>
#include <unordered_set>

namespace hh {

void AudioMixer::Update(World& world) {
    std::unordered_set<const AudioSource*> live;
    for (const AudioSource* s : world.FindObjectsOfType<AudioSource>(true))
        live.insert(s);
    AudioSystem* system = world.GetModule<AudioSystem>();
    static const std::vector<AudioSystem::Event> none;
    const std::vector<AudioSystem::Event>& events = system ? system->events() : none;
    // m_seen counts the events already handled. If it is 5 and the record now holds 2, reading
    // starts again at 0 and both are handled.
    if (events.size() < m_seen) // the record was cleared
        m_seen = 0;

    std::lock_guard<std::mutex> lock(m_mutex);
    for (; m_seen < events.size(); ++m_seen) {
        const AudioSystem::Event& e = events[m_seen];
        auto ofSource = [&](const Voice& v) { return v.source == e.sourcePtr; };
        switch (e.kind) {
        case AudioSystem::Kind::Stop:
            m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(), ofSource), m_voices.end());
            break;
        case AudioSystem::Kind::Play: {
            // A source has one voice of its own, which Play replaces; its one-shots keep sounding.
            // Stop removes both kinds.
            m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                          [&](const Voice& v) { return v.own && ofSource(v); }),
                           m_voices.end());
            // The event's source may be gone by now, so its pointer is followed only when the live
            // set has it; otherwise the clip is looked up by the event's clip.
            bool alive = live.count(e.sourcePtr) > 0;
            const AudioClip* clip = alive ? e.sourcePtr->clip.get() : nullptr;
            if (!clip && m_lookup)
                clip = m_lookup(e.clip);
            if (clip)
                m_voices.push_back({e.sourcePtr, clip, true, alive && e.sourcePtr->loop, e.volume, 0});
            break;
        }
        case AudioSystem::Kind::OneShot:
            if (const AudioClip* clip = m_lookup ? m_lookup(e.clip) : nullptr)
                m_voices.push_back({e.sourcePtr, clip, false, false, e.volume, 0});
            break;
        }
    }
    // Live settings of the sources: the music switch turns the volume down while playing.
    for (Voice& v : m_voices) {
        if (!live.count(v.source)) {
            // A null clip marks the voice for the erase below, which runs under the same lock, so
            // Mix never meets one.
            v.clip = nullptr;
            continue;
        }
        // One-shots keep the volume of their event.
        if (v.own) {
            v.volume = v.source->volume;
            v.loop = v.source->loop;
        }
    }
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.clip; }),
                   m_voices.end());
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Voice& v : m_voices) {
        const AudioClip& c = *v.clip;
        if (c.channels <= 0 || c.frequency <= 0)
            continue;
        auto channels = static_cast<size_t>(c.channels);
        size_t clipFrames = c.samples.size() / channels;
        if (clipFrames == 0)
            continue;
        // Clip frames to advance per output frame: a 22050 Hz clip mixed at 44100 Hz steps by 0.5,
        // so each of its frames is heard twice.
        double step = static_cast<double>(c.frequency) / m_rate;
        for (size_t f = 0; f < frames; ++f) {
            auto i = static_cast<size_t>(v.position);
            if (i >= clipFrames) {
                if (!v.loop)
                    break;
                // Subtracting the length keeps the fraction, so the loop stays in time: in a
                // 100-frame clip, position 100.5 becomes 0.5.
                v.position -= static_cast<double>(clipFrames);
                i = static_cast<size_t>(v.position);
            }
            float l = c.samples[i * channels];
            // Mono goes to both sides; channels past the second are not heard.
            float r = channels > 1 ? c.samples[i * channels + 1] : l;
            out[f * 2] += l * v.volume;
            out[f * 2 + 1] += r * v.volume;
            v.position += step;
        }
    }
    // Finished one-shots and clips leave; what is left plays on in the next call.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [](const Voice& v) {
                                      size_t n =
                                          v.clip->channels > 0
                                              ? v.clip->samples.size() / static_cast<size_t>(v.clip->channels)
                                              : 0;
                                      return !v.loop && v.position >= static_cast<double>(n);
                                  }),
                   m_voices.end());
    // Voices add up without scaling, so the sum can leave the -1..1 range: two at 0.7 give 1.4,
    // cut to 1.
    for (size_t i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_voices.size();
}

} // namespace hh
