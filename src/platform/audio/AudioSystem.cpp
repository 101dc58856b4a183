#include "platform/audio/AudioSystem.h"

#include "platform/core/World.h"

namespace hh {

AudioSystem& AudioSystem::Of(World& world) {
    if (AudioSystem* s = world.GetModule<AudioSystem>())
        return *s;
    return world.AddModule<AudioSystem>();
}

void AudioSystem::Record(Event e) {
    // Trimmed in halves: the cost stays constant per event and the latest are always there.
    if (m_events.size() >= 2 * kKeptEvents) {
        m_events.erase(m_events.begin(), m_events.begin() + static_cast<long>(kKeptEvents));
        m_first += kKeptEvents;
    }
    m_events.push_back(std::move(e));
}

void AudioSystem::Clear() {
    m_first += m_events.size();
    m_events.clear();
}

std::vector<double> AudioSystem::TimesOf(const std::string& source, Kind kind) const {
    std::vector<double> out;
    for (const Event& e : m_events)
        if (e.kind == kind && e.source == source)
            out.push_back(e.time);
    return out;
}

} // namespace hh
