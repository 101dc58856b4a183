#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/data/Asset.h"

namespace hh {

// Plays clips on the game clock. Headless it is silent but exact: isPlaying is true from
// Play (or PlayOneShot) until the clip's length has passed in game time, or until Stop.
class AudioSource final : public Behaviour {
public:
    const char* TypeName() const override { return "AudioSource"; }

    AssetRef<AudioClip> clip;
    float volume = 1.0f; // 0..1
    bool loop = false;   // the own clip repeats until Stop
    bool playOnAwake = false;

    // Starts the own clip from its beginning (restarting it if it plays). No clip: nothing.
    void Play();
    // Silences the own clip and every one-shot still sounding.
    void Stop();
    // Silences the own clip only; one-shots play out.
    void StopClip();
    // Plays `c` once at volume x `volumeScale`, overlapping whatever plays; the own clip is kept.
    void PlayOneShot(const AudioClip* c, float volumeScale = 1.0f);
    void PlayOneShot(const AudioClip& c, float volumeScale = 1.0f) { PlayOneShot(&c, volumeScale); }

    // The own clip or a one-shot is still sounding at the current game time.
    bool isPlaying() const;
    // The own clip is still sounding (one-shots aside).
    bool isPlayingClip() const;
    // Seconds into the own clip (0 when it does not play).
    float time() const;

    void Awake() override;
    void OnDisable() override;

private:
    double Now() const;
    bool m_playing = false;
    double m_startedAt = 0;
    double m_oneShotsEndAt = -1;
};

} // namespace hh
