#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

#include <memory>
#include <vector>

namespace hh {

class Component;

// Runs the timed routines of one world: resumes each whose wait is over, in start order.
class RoutineScheduler {
public:
    // `clock` is the world's: a wait is measured from the frame in which it starts, wherever
    // it starts (Update, a physics step, a callback), not from the last routine pass.
    explicit RoutineScheduler(const TimeState& clock) : m_clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` at once up to its first wait.
    Coroutine Start(Component& owner, Routine routine);
    void Stop(Coroutine handle);
    void StopAllOf(const Component& owner);
    // Resumes the routines whose wait is over at (`time`, `frameNumber`); drops finished ones.
    void Resume(double time, uint64_t frameNumber);
    size_t count() const { return m_entries.size(); }

    double now() const { return m_clock.time; }           // game time of the current frame
    uint64_t frame() const { return m_clock.frameCount; } // current frame number

private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerRaw;
        Routine::Handle root;
        std::unique_ptr<RoutineTask> task;
        bool stopped = false;
    };
    void Destroy(Entry& e);
    const TimeState& m_clock;
    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
    int m_runDepth = 0; // > 0 while a routine's code is running
};

} // namespace hh
