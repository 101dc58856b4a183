#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {
constexpr float kKnee = 0.9f; // below this the mix passes untouched
} // namespace

void AudioMixer::Update(World& world) {
    // Kept between frames, so that a frame allocates nothing once the lists have grown.
    world.FindObjectsOfType<AudioSource>(m_sources, true);
    m_live.assign(m_sources.begin(), m_sources.end());
    std::sort(m_live.begin(), m_live.end());
    auto isLive = [this](const AudioSource* s) {
        return std::binary_search(m_live.begin(), m_live.end(), s);
    };
    AudioSystem* system = world.GetModule<AudioSystem>();
    static const std::vector<AudioSystem::Event> none;
    const std::vector<AudioSystem::Event>& events = system ? system->events() : none;
    // Counted over the whole run: the record drops its oldest events as it goes.
    const uint64_t first = system ? system->firstIndex() : 0;
    const uint64_t end = first + events.size();
    if (m_seen > end) // another world's record
        m_seen = first;
    if (m_seen < first) // dropped before they were seen: too old to start now
        m_seen = first;

    std::lock_guard<std::mutex> lock(m_mutex);
    m_held = world.IsClockPaused() || world.time().timeScale <= 0.0f;
    for (; m_seen < end; ++m_seen) {
        const AudioSystem::Event& e = events[static_cast<size_t>(m_seen - first)];
        auto ofSource = [&](const Voice& v) { return v.source == e.sourcePtr; };
        switch (e.kind) {
        case AudioSystem::Kind::Stop:
            m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(), ofSource), m_voices.end());
            break;
        case AudioSystem::Kind::StopClip:
            m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                          [&](const Voice& v) { return v.own && ofSource(v); }),
                           m_voices.end());
            break;
        case AudioSystem::Kind::Play: {
            m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                          [&](const Voice& v) { return v.own && ofSource(v); }),
                           m_voices.end());
            bool alive = isLive(e.sourcePtr);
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
        if (!isLive(v.source)) {
            v.clip = nullptr;
            continue;
        }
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
    if (m_held)
        return;
    for (Voice& v : m_voices) {
        const AudioClip& c = *v.clip;
        if (c.channels <= 0 || c.frequency <= 0)
            continue;
        auto channels = static_cast<size_t>(c.channels);
        size_t clipFrames = c.samples.size() / channels;
        if (clipFrames == 0)
            continue;
        const double step = static_cast<double>(c.frequency) / m_rate;
        const float* s = c.samples.data();
        const size_t right = channels > 1 ? 1 : 0;
        for (size_t f = 0; f < frames; ++f) {
            auto i = static_cast<size_t>(v.position);
            if (i >= clipFrames) {
                if (!v.loop)
                    break;
                v.position -= static_cast<double>(clipFrames);
                i = static_cast<size_t>(v.position);
            }
            // Between two samples, in a straight line: clips at other rates than the device's
            // would otherwise grate with the steps of the nearest sample.
            size_t j = i + 1 < clipFrames ? i + 1 : (v.loop ? 0 : i);
            auto k = static_cast<float>(v.position - static_cast<double>(i));
            const float* a = s + i * channels;
            const float* b = s + j * channels;
            float l = a[0] + (b[0] - a[0]) * k;
            float r = a[right] + (b[right] - a[right]) * k;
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
    // Peaks that add up past full scale are bent smoothly under it rather than cut flat.
    for (size_t i = 0; i < frames * 2; ++i) {
        float x = out[i];
        float m = std::fabs(x);
        if (m > kKnee)
            out[i] = std::copysign(kKnee + (1.0f - kKnee) * std::tanh((m - kKnee) / (1.0f - kKnee)), x);
    }
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_voices.size();
}

} // namespace hh
