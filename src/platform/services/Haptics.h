#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace hh {

enum class HapticPulse { Light, Medium, Heavy, Success };

// Short vibration pulses. Every pulse is recorded (tests and headless runs read the record) and
// handed to the backend when one is installed, e.g. a controller rumble. Main thread only.
class Haptics {
public:
    static void Play(HapticPulse pulse);

    // nullptr removes the backend; pulses are then only recorded.
    static void SetBackend(std::function<void(HapticPulse)> backend);

    // The latest pulses, at least kKeptPulses of them: a long game does not grow the record for ever.
    static constexpr size_t kKeptPulses = 1024;
    static const std::vector<HapticPulse>& Recorded();
    static void ClearRecorded();
};

} // namespace hh
