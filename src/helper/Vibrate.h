#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

#include <cstdint>

namespace Varnok::Helper {

enum class VibrateType : int32_t { Light = 0, Medium = 1, Heavy = 2 };

// Short haptic pulses. Single pulses need a profile store with vibration on; the routines
// pulse only when there is no profile store and GlobalVariable's switch is on.
class Vibrate {
public:
    static void Light();
    static void Medium();
    static void Heavy();
    // The platform's success pulse (a won level), behind the same gate as the three above.
    static void Success();

    // Pulses at once and then every `time` seconds for as long as `host` runs routines.
    static void Vibration(hh::Behaviour& host, VibrateType type, float time);
    // `time` pulses, each followed by a pause of `timeLoop` seconds.
    static void VibrationTime(hh::Behaviour& host, VibrateType type, int time, float timeLoop);

    // The routines themselves, not started.
    static hh::Routine VibrateTracking(hh::Behaviour* host, VibrateType type, float timeLoop);
    static hh::Routine VibrationRoutine(VibrateType type, int time, float timeLoop);

    static bool SinglePulseAllowed();
    static bool RoutinePulseAllowed();

private:
    // Any value outside the three strengths gives no pulse.
    static void Pulse(VibrateType type);
};

} // namespace Varnok::Helper
