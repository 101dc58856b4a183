/*
 * Plays music and effects through two audio sources, finding clips by name in m_listAudio. A
 * repetition is a chain of short coroutines: each Loop starts the effects source, waits, and then
 * starts the next link. The chains share _loop as their counter, and raising _runs makes each
 * existing chain end at its next wake-up. The registered instance also answers button clicks with
 * a tap, and Update ends repetitions after a scene load.
 */
#include "services/AudioManager.h"

#include "helper/Vibrate.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "profile/UserDataManager.h"

const hh::AudioClip* AudioManager::GetClip(const std::string& sound) const {
    for (const AudioConfig& c : m_listAudio)
        if (c.m_name == sound)
            return c.m_soundClip.get();
    return nullptr;
}

void AudioManager::PlayOrStopMusic(const std::string& name, bool isStop) {
    if (!m_audioMusic) {
        Debug::Log("AudioManager: no music source is set");
        return;
    }
    if (isStop) {
        m_audioMusic->Stop();
        return;
    }
    if (name.empty())
        return;
    m_audioMusic->clip.asset = GetClip(name);
    m_audioMusic->Play();
}

void AudioManager::PlayLoop(const std::string& name, int loopTimes) {
    if (!m_audioSound) {
        Debug::Log("AudioManager: no sound source is set");
        return;
    }
    const hh::AudioClip* clip = GetClip(name);
    if (loopTimes == 1) {
        m_audioSound->PlayOneShot(clip, 1.0f);
        return;
    }
    if (!clip) {
        // Without a clip there is no interval to wait; better no run than a burst of starts.
        Debug::Log("AudioManager: no sound named \"" + name + "\"");
        return;
    }
    _loop = 0;
    StartCoroutine(Loop(clip, loopTimes));
}

hh::Routine AudioManager::Loop(const hh::AudioClip* clip, int loop) {
    // Ties the new chain to the present _runs, so that a later StopLoop or StopRepeats makes its
    // number stale.
    return Loop(clip, loop, _runs);
}

hh::Routine AudioManager::Loop(const hh::AudioClip* clip, int loop, int run) {
    if (m_audioSound)
        m_audioSound->Play();
    ++_loop;
    co_await hh::WaitForSeconds{clip->length() / 2.0f};
    // The count is tested after playing: with loop = 3 a lone chain sees _loop at 1, 2 and 3 and
    // starts the source three times, while 0 or less still gives one start.
    if (run == _runs && _loop < loop)
        StartCoroutine(Loop(clip, loop, run));
}

void AudioManager::StopLoop() {
    ++_runs;
    if (m_audioSound && m_audioSound->isPlaying())
        m_audioSound->Stop();
}

void AudioManager::Awake() {
    DSingleton<AudioManager>::Awake();
    // Starts from the present count, so Update reacts only to loads counted after this.
    _sceneLoads = world().sceneLoads();
}

void AudioManager::OnEnable() {
    hh::UiSystem* ui = world().GetModule<hh::UiSystem>();
    // A repeated enable keeps the existing listener and a duplicate manager adds none, so one
    // press does not sound twice.
    if (!ui || _tapListener || m_Instance.get() != this)
        return;
    _tapListener = ui->AddClickListener([this](hh::Button&) { PlayLoop("Tap", 1); });
}

void AudioManager::OnDisable() {
    if (hh::UiSystem* ui = world().GetModule<hh::UiSystem>(); ui && _tapListener)
        ui->RemoveClickListener(_tapListener);
    // Zero means no listener, which lets the next OnEnable register again.
    _tapListener = 0;
}

void AudioManager::StopRepeats() {
    ++_runs;
    if (m_audioSound)
        m_audioSound->StopClip();
}

void AudioManager::Update() {
    if (world().sceneLoads() == _sceneLoads)
        return;
    _sceneLoads = world().sceneLoads();
    StopRepeats();
}

void AudioManager::OnUpdateAudio() {
    UserDataManager* profile = UserDataManager::I();
    if (!profile) {
        Debug::Log("AudioManager: no UserDataManager; the sound settings are not applied");
        return;
    }
    if (!m_audioSound || !m_audioMusic) {
        Debug::Log("AudioManager: the music and sound sources must both be set");
        return;
    }
    m_audioSound->volume = profile->m_userDataSave.m_sound ? 1.0f : 0.0f;
    m_audioMusic->volume = profile->m_userDataSave.m_music ? 1.0f : 0.0f;
    // The volume was set to exactly 1 or 0 just above, so comparing floats for equality works
    // here.
    if (m_audioMusic->volume == 1.0f) {
        m_audioMusic->Stop();
        PlayOrStopMusic("Background", false);
    } else {
        m_audioMusic->Stop();
    }
}

void AudioManager::PlayVibrate() {
    UserDataManager* profile = UserDataManager::I();
    if (profile && profile->m_userDataSave.m_vibrate)
        Varnok::Helper::Vibrate::Medium();
}
