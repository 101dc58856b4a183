#pragma once

// The one place that includes <coroutine>. The browser toolchain's library still has only the
// coroutines TS header; its names are brought into std so the rest of the code sees one spelling.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
#include "platform/core/BlockPool.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace hh {

class Behaviour;
class RoutineScheduler;

// Scheduling state of one started routine, shared by the coroutines nested inside it.
struct RoutineTask : PooledAllocation {
    std::coroutine_handle<> current; // innermost suspended coroutine: the one to resume
    double wakeTime = 0.0;           // game time at which the wait is over
    uint64_t wakeFrame = 0;          // never resume before this frame
    bool done = false;
    RoutineScheduler* scheduler = nullptr;
};

// The return type of a timed routine: `Routine LoadingText() { co_await WaitForSeconds{0.3f}; }`.
// Start it with Behaviour::StartCoroutine; inside a routine, `co_await Other()` runs another
// routine to its end first.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation; // the routine that awaits this one

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) {
                    p.task->current = p.continuation;
                    return p.continuation;
                }
                if (p.task)
                    p.task->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Routines are started all through play (a delayed return to a pool, a looped sound):
        // their frames come from the pools, so starting one allocates nothing.
        static void* operator new(std::size_t size) { return PooledAllocation::operator new(size); }
        static void operator delete(void* p, std::size_t size) noexcept {
            PooledAllocation::operator delete(p, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(m_handle, {}); }
    bool valid() const { return static_cast<bool>(m_handle); }

    // Awaiting a routine runs it inside the current one until it ends.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        promise_type& child = m_handle.promise();
        child.task = parent.promise().task;
        child.continuation = parent;
        child.task->current = m_handle;
        return m_handle;
    }
    void await_resume() noexcept {}

private:
    void Reset() {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Suspends for `seconds` of game time (0 resumes on the next frame).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Suspends until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// A handle to a started routine, for StopCoroutine. Stays valid (and harmless) after the
// routine ends.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace hh
