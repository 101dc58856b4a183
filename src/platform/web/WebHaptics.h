#pragma once

#include "platform/services/Haptics.h"

namespace hh {

// Haptic pulses as navigator.vibrate patterns, where the browser has it (most Android browsers);
// silent elsewhere. Install once at start-up.
class WebHaptics {
public:
    // Milliseconds of vibration for a pulse (a success is two short pulses, this long each).
    static int PulseMillis(HapticPulse pulse);
    static void Install();
};

} // namespace hh
