/*
 * Passes the mixer's sample rate to the page's script and fills the buffers the script asks for
 * from that mixer. Attach sets g_mixer before calling the script, so a callback that comes at once
 * already finds it.
 */
#include "platform/web/WebAudio.h"

#include "platform/audio/AudioMixer.h"

#include <cstddef>
#include <emscripten/emscripten.h>

extern "C" {
void hhweb_audio_attach(int sampleRate);
void hhweb_audio_pause(int paused);
}

namespace {
hh::AudioMixer* g_mixer = nullptr;
}

// The page's audio callback: fills `frames` interleaved stereo frames at `out`.
extern "C" EMSCRIPTEN_KEEPALIVE void hhweb_audio_mix(float* out, int frames) {
    if (g_mixer && frames > 0)
        g_mixer->Mix(out, static_cast<size_t>(frames));
}

namespace hh {

void WebAudio::Attach(AudioMixer& mixer) {
    g_mixer = &mixer;
    hhweb_audio_attach(mixer.sampleRate());
}

void WebAudio::SetPaused(bool paused) {
    hhweb_audio_pause(paused ? 1 : 0);
}

} // namespace hh
