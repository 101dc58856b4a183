#include "platform/services/AnalyticsChecks.h"

#include <mutex>
#include <thread>

namespace hh {
namespace {

struct Running {
    int job;
    std::thread thread;
};

// Owns the worker threads; joining them on destruction keeps a check still running at exit
// from touching freed state.
struct State {
    std::mutex mutex;
    std::vector<Running> running;
    std::vector<std::pair<int, AnalyticsChecks::Finished>> finished; // by job
    int nextJob = 0;

    ~State() { JoinAll(); }

    void JoinAll() {
        std::vector<Running> threads;
        {
            std::lock_guard<std::mutex> lock(mutex);
            threads.swap(running);
        }
        for (Running& r : threads)
            r.thread.join();
    }
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

void AnalyticsChecks::Start(bool (*available)(), std::function<void(bool)> onDone) {
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    const int job = state.nextJob++;
    // A local client has nothing to fetch or repair; the answer only has to arrive asynchronously.
    std::thread worker([&state, job, available, callback = std::move(onDone)]() mutable {
        const bool answer = available();
        std::lock_guard<std::mutex> workerLock(state.mutex);
        state.finished.emplace_back(job, Finished{answer, std::move(callback)});
    });
    state.running.push_back(Running{job, std::move(worker)});
}

std::vector<AnalyticsChecks::Finished> AnalyticsChecks::TakeFinished() {
    State& state = Shared();
    std::vector<std::pair<int, Finished>> ready;
    std::vector<std::thread> done;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        ready.swap(state.finished);
        for (const auto& f : ready) {
            for (auto it = state.running.begin(); it != state.running.end(); ++it) {
                if (it->job == f.first) {
                    done.push_back(std::move(it->thread));
                    state.running.erase(it);
                    break;
                }
            }
        }
    }
    // These workers have already queued their result and are only returning.
    for (std::thread& t : done)
        t.join();
    std::vector<Finished> out;
    out.reserve(ready.size());
    for (auto& f : ready)
        out.push_back(std::move(f.second));
    return out;
}

void AnalyticsChecks::Wait() {
    Shared().JoinAll();
}

void AnalyticsChecks::Reset() {
    State& state = Shared();
    state.JoinAll();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.finished.clear();
}

} // namespace hh
