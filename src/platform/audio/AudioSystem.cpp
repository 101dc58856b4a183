#include "platform/audio/AudioSystem.h"

#include "platform/core/World.h"

namespace hh {

AudioSystem& AudioSystem::Of(World& world) {
    if (AudioSystem* s = world.GetModule<AudioSystem>())
        return *s;
    return world.AddModule<AudioSystem>();
}

std::vector<double> AudioSystem::TimesOf(const std::string& source, Kind kind) const {
    std::vector<double> out;
    for (const Event& e : m_events)
        if (e.kind == kind && e.source == source)
            out.push_back(e.time);
    return out;
}

} // namespace hh
