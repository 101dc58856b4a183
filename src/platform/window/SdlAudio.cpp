/*
 * Connects an AudioMixer to SDL's default output device, which pulls sound through a callback on
 * its own thread; the mixer must therefore outlive the open device.
 */
#include "platform/window/SdlAudio.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace hh {

void SdlAudio::Callback(void* user, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudio*>(user);
    // A frame is two floats, 8 bytes, so 8192 bytes ask for 1024 frames.
    self->m_mixer->Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(float)));
}

bool SdlAudio::Open(AudioMixer& mixer) {
    m_mixer = &mixer;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("no audio device (") + SDL_GetError() + "): playing silent");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // Allowing no changes makes SDL convert for the hardware, so the callback's format stays as
    // requested.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        Log::Write(std::string("no audio device (") + SDL_GetError() + "): playing silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Devices open paused; this starts the callbacks.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

SdlAudio::~SdlAudio() {
    if (m_device) {
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

} // namespace hh
