#include "platform/services/Analytics.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace hh {
namespace {

struct Finished {
    int job;
    bool available;
    std::function<void(bool)> onDone;
};

struct Running {
    int job;
    std::thread thread;
};

// Owns the worker threads; joining them on destruction keeps a check still running at exit
// from touching freed state.
struct State {
    std::mutex mutex;
    std::vector<Running> running;
    std::vector<Finished> finished;
    int nextJob = 0;
    std::atomic<bool> available{true};
    std::atomic<bool> collectionEnabled{false};
    std::atomic<int> enableCount{0};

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

void Analytics::CheckDependenciesAsync(std::function<void(bool available)> onDone) {
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    const int job = state.nextJob++;
    // A local client has nothing to fetch or repair; the answer only has to arrive asynchronously.
    std::thread worker([&state, job, callback = std::move(onDone)]() mutable {
        const bool available = state.available.load();
        std::lock_guard<std::mutex> workerLock(state.mutex);
        state.finished.push_back(Finished{job, available, std::move(callback)});
    });
    state.running.push_back(Running{job, std::move(worker)});
}

int Analytics::PumpMainThread() {
    State& state = Shared();
    std::vector<Finished> ready;
    std::vector<std::thread> done;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        ready.swap(state.finished);
        for (const Finished& f : ready) {
            for (auto it = state.running.begin(); it != state.running.end(); ++it) {
                if (it->job == f.job) {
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
    int delivered = 0;
    for (Finished& f : ready) {
        if (f.onDone)
            f.onDone(f.available);
        ++delivered;
    }
    return delivered;
}

void Analytics::SetCollectionEnabled(bool enabled) {
    State& state = Shared();
    state.collectionEnabled = enabled;
    if (enabled)
        ++state.enableCount;
}

bool Analytics::CollectionEnabled() {
    return Shared().collectionEnabled;
}

int Analytics::EnableCount() {
    return Shared().enableCount;
}

void Analytics::SetDependenciesAvailableForTests(bool available) {
    Shared().available = available;
}

void Analytics::ResetForTests() {
    State& state = Shared();
    state.JoinAll();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.finished.clear();
    }
    state.available = true;
    state.collectionEnabled = false;
    state.enableCount = 0;
}

} // namespace hh
