#pragma once

#include "platform/core/WorldModule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hh {

class AudioSource;
class AudioClip;

// What the sources did, in order, with the game time: the evidence tests assert on
// ("started at 0, 1, 2, 3 and 4 s"). The window's mixer plays from the same calls.
class AudioSystem final : public WorldModule {
public:
    // Stop silences everything of the source; StopClip only its own clip.
    enum class Kind { Play, OneShot, Stop, StopClip };
    struct Event {
        double time = 0; // game time, seconds
        Kind kind = Kind::Play;
        std::string source;                     // the source's object name
        std::string clip;                       // the clip's name ("" for Stop)
        float volume = 1.0f;                    // effective: source volume x one-shot scale
        const AudioSource* sourcePtr = nullptr; // for matching only; may dangle later
    };

    static AudioSystem& Of(World& world);

    // Room for the whole record from the start: a sound in play never grows it.
    AudioSystem() { m_events.reserve(2 * kKeptEvents); }

    // The record keeps the latest events only (at least kKeptEvents of them), so that a long
    // game does not grow it for ever.
    static constexpr size_t kKeptEvents = 2048;

    void Record(Event e);
    const std::vector<Event>& events() const { return m_events; }
    // How many events were ever dropped from the front (trimmed or cleared): events()[i] is
    // event number firstIndex() + i of the whole run.
    uint64_t firstIndex() const { return m_first; }
    // Times of the events of one kind on one source (by object name), in order.
    std::vector<double> TimesOf(const std::string& source, Kind kind) const;
    void Clear();

private:
    std::vector<Event> m_events;
    uint64_t m_first = 0;
};

} // namespace hh
