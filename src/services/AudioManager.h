#pragma once

#include "flow/DSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"

#include <string>
#include <vector>

// One named sound of the clip table.
struct AudioConfig {
    std::string m_name;
    hh::AssetRef<hh::AudioClip> m_soundClip;
};

// The scene's music and effects player: clips by name, volumes from the profile's switches.
class AudioManager : public DSingleton<AudioManager> {
public:
    const char* TypeName() const override { return "AudioManager"; }

    // The clip of the first entry named exactly `sound`; null when none is.
    const hh::AudioClip* GetClip(const std::string& sound) const;
    void PlayOrStopMusic(const std::string& name, bool isStop);
    // 1: one overlapping one-shot of `name`. Otherwise a repetition run of the effects source.
    void PlayLoop(const std::string& name, int loopTimes);
    // Starts the effects source's own clip; `clip` only sets the interval (half its length).
    hh::Routine Loop(const hh::AudioClip* clip, int loop);
    // Silences the effects source and ends every repetition run, so no repeat sounds after it.
    void StopLoop();
    // Ends every repetition run and silences the repeated clip; one-shots play out (the sting
    // of a win must not cut the slot's chime).
    void StopRepeats();
    // Applies the sound and music switches and restarts "Background" when music is on.
    void OnUpdateAudio();
    // One medium pulse when the profile allows vibration.
    static void PlayVibrate();

    int loopCount() const { return _loop; }

    void Awake() override;
    // While enabled, the registered manager gives every button press its tap ("Tap").
    void OnEnable() override;
    void OnDisable() override;
    // A manager kept across scene loads ends the last scene's repetitions when a new one loads.
    void Update() override;

    // Stored with the scene.
    std::vector<AudioConfig> m_listAudio;
    hh::Ref<hh::AudioSource> m_audioMusic;
    hh::Ref<hh::AudioSource> m_audioSound;

private:
    // Shared by every repetition run: a new run resets it.
    int _loop = 0;
    // Each run remembers this at its start; StopLoop moves it on, which ends the runs.
    int _runs = 0;
    int _sceneLoads = 0; // the world's count of scene loads when last looked at
    int _tapListener = 0;
    hh::Routine Loop(const hh::AudioClip* clip, int loop, int run);
};
