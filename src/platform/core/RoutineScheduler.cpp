#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace hh {

void Routine::promise_type::unhandled_exception() {
    // An exception must not escape into the frame loop: report it and end the routine.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Write(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Write("routine failed");
    }
    if (task)
        task->done = true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    task->current = h;
    task->wakeTime = task->scheduler->now() + static_cast<double>(seconds);
    task->wakeFrame = task->scheduler->frame() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    task->current = h;
    task->wakeTime = task->scheduler->now();
    task->wakeFrame = task->scheduler->frame() + 1;
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : m_entries)
        Destroy(e);
}

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid())
        return {};
    Entry e{m_nextId++, Ref<Component>(&owner), &owner, routine.Release(), std::make_unique<RoutineTask>()};
    e.task->scheduler = this;
    e.task->current = e.root;
    e.root.promise().task = e.task.get();
    RoutineTask* task = e.task.get();
    uint64_t id = e.id;
    m_entries.push_back(std::move(e));
    // Run to the first wait now, as a routine started from Update is expected to.
    ++m_runDepth;
    task->current.resume();
    --m_runDepth;
    if (task->done && m_runDepth == 0) {
        auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& x) { return x.id == id; });
        if (it != m_entries.end()) {
            Destroy(*it);
            m_entries.erase(it);
        }
    }
    return Coroutine{id};
}

void RoutineScheduler::Destroy(Entry& e) {
    if (e.root) {
        e.root.destroy();
        e.root = {};
    }
    e.stopped = true;
}

void RoutineScheduler::Stop(Coroutine handle) {
    for (Entry& e : m_entries)
        if (e.id == handle.id && !e.stopped) {
            // Destroying the frame of a running routine would pull the rug from under it;
            // a routine stopped from inside itself ends at its next wait instead.
            if (m_runDepth > 0)
                e.stopped = true;
            else
                Destroy(e);
        }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (Entry& e : m_entries)
        if (e.ownerRaw == &owner && !e.stopped)
            Stop(Coroutine{e.id});
}

void RoutineScheduler::Resume(double time, uint64_t frameNumber) {
    ++m_runDepth;
    // Routines started during this pass wait for the next one.
    size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = m_entries[i];
        if (e.stopped || e.task->done)
            continue;
        if (!e.owner) {
            e.stopped = true;
            continue;
        }
        if (frameNumber < e.task->wakeFrame || time + 1e-6 < e.task->wakeTime)
            continue;
        RoutineTask* task = e.task.get();
        task->current.resume();
        // `e` may have moved if the routine started others; nothing below touches it.
    }
    --m_runDepth;
    if (m_runDepth > 0)
        return;
    for (Entry& e : m_entries)
        if ((e.stopped || e.task->done) && e.root)
            Destroy(e);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& e) { return e.stopped || e.task->done; }),
                    m_entries.end());
}

} // namespace hh
