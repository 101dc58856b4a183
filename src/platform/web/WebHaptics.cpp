/*
 * Maps each haptic pulse to a vibration length and hands it to the page's script. Install
 * registers the backend, which asks for a double pulse on Success only.
 */
#include "platform/web/WebHaptics.h"

extern "C" void hhweb_vibrate(int millis, int twice);

namespace hh {

int WebHaptics::PulseMillis(HapticPulse pulse) {
    switch (pulse) {
    case HapticPulse::Light:
        return 10;
    case HapticPulse::Medium:
        return 20;
    case HapticPulse::Heavy:
        return 40;
    case HapticPulse::Success:
        return 15;
    }
    // Reached by a value outside the listed pulses; the backend skips 0.
    return 0;
}

void WebHaptics::Install() {
    Haptics::SetBackend([](HapticPulse pulse) {
        const int ms = PulseMillis(pulse);
        if (ms > 0)
            hhweb_vibrate(ms, pulse == HapticPulse::Success ? 1 : 0);
    });
}

} // namespace hh
