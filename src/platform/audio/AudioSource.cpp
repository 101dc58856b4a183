/*
 * Keeps the playing state of one source as times on the world's clock; no samples are touched
 * here. Play stores a start time and PlayOneShot an end time, the queries compare both with the
 * current time, and changes that can be heard go to the world's AudioSystem as events.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace hh {

double AudioSource::Now() const {
    return world().time().time;
}

void AudioSource::Play() {
    if (!clip)
        return;
    m_playing = true;
    m_startedAt = Now();
    AudioSystem::Of(world()).Record({m_startedAt, AudioSystem::Kind::Play, name(), clip->name, volume, this});
}

// A source that is already silent just has its flag cleared, so no Stop event is recorded for it.
void AudioSource::Stop() {
    if (!isPlaying()) {
        m_playing = false;
        return;
    }
    m_playing = false;
    m_oneShotsEndAt = -1;
    AudioSystem::Of(world()).Record({Now(), AudioSystem::Kind::Stop, name(), "", volume, this});
}

void AudioSource::StopClip() {
    // Read before the flag is cleared, because isPlayingClip depends on it.
    bool sounding = isPlayingClip();
    m_playing = false;
    if (sounding)
        AudioSystem::Of(world()).Record({Now(), AudioSystem::Kind::StopClip, name(), "", volume, this});
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!c) {
        Log::Write("AudioSource.PlayOneShot was called with no audio clip");
        return;
    }
    double now = Now();
    // The later end wins: a 2 s shot at 0 followed by a 0.5 s shot at 1 still ends at 2.
    m_oneShotsEndAt = std::max(m_oneShotsEndAt, now + c->length());
    AudioSystem::Of(world()).Record(
        {now, AudioSystem::Kind::OneShot, name(), c->name, volume * volumeScale, this});
}

bool AudioSource::isPlaying() const {
    return isPlayingClip() || Now() < m_oneShotsEndAt;
}

bool AudioSource::isPlayingClip() const {
    return m_playing && clip && (loop || Now() < m_startedAt + clip->length());
}

float AudioSource::time() const {
    if (!m_playing || !clip || clip->length() <= 0)
        return 0.0f;
    double t = Now() - m_startedAt;
    if (loop)
        return Mathf::Repeat(static_cast<float>(t), clip->length());
    return t < clip->length() ? static_cast<float>(t) : 0.0f;
}

void AudioSource::Awake() {
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    if (isPlaying())
        Stop();
}

} // namespace hh
