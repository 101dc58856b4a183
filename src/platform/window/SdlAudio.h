#pragma once

#include "platform/audio/AudioMixer.h"

#include <cstdint>
#include <memory>

namespace hh {

// The audio device: 48 kHz stereo float, fed by an AudioMixer. With no device the game
// runs silent; Open says so once in the log.
class SdlAudio {
public:
    // Opens the default device; false (and one log line) when there is none.
    bool Open(AudioMixer& mixer);
    ~SdlAudio();
    bool isOpen() const { return m_device != 0; }

private:
    static void Callback(void* user, uint8_t* stream, int bytes);
    uint32_t m_device = 0;
    AudioMixer* m_mixer = nullptr;
};

} // namespace hh
