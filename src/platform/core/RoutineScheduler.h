#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace hh {

class Component;

// Runs the timed routines of one world: resumes each whose wait is over, in start order.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` at once up to its first wait.
    Coroutine Start(Component& owner, Routine routine);
    void Stop(Coroutine handle);
    void StopAllOf(const Component& owner);
    // Resumes the routines whose wait is over at (`time`, `frame`); drops finished ones.
    void Resume(double time, uint64_t frame);
    size_t count() const { return m_entries.size(); }

    double now = 0.0;   // game time, for the waits started while a routine runs
    uint64_t frame = 0; // current frame number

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
    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
    int m_runDepth = 0; // > 0 while a routine's code is running
};

} // namespace hh
