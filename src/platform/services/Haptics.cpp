#include "platform/services/Haptics.h"

#include <utility>

namespace hh {
namespace {

std::vector<HapticPulse>& Pulses() {
    // Room for the whole record from the start: a pulse in play never grows it.
    static std::vector<HapticPulse> pulses = [] {
        std::vector<HapticPulse> v;
        v.reserve(2 * Haptics::kKeptPulses);
        return v;
    }();
    return pulses;
}

std::function<void(HapticPulse)>& Backend() {
    static std::function<void(HapticPulse)> backend;
    return backend;
}

} // namespace

void Haptics::Play(HapticPulse pulse) {
    std::vector<HapticPulse>& pulses = Pulses();
    if (pulses.size() >= 2 * kKeptPulses) // the oldest half goes; the latest always stay
        pulses.erase(pulses.begin(), pulses.begin() + static_cast<long>(kKeptPulses));
    pulses.push_back(pulse);
    if (Backend())
        Backend()(pulse);
}

void Haptics::SetBackend(std::function<void(HapticPulse)> backend) {
    Backend() = std::move(backend);
}

const std::vector<HapticPulse>& Haptics::Recorded() {
    return Pulses();
}

void Haptics::ClearRecorded() {
    Pulses().clear();
}

} // namespace hh
