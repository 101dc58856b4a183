/*
 * Keeps the analytics switches in one shared object and hands dependency checks to
 * AnalyticsChecks. Each check reads `available` when it runs, and its answer waits there until
 * PumpMainThread takes the finished batch and runs the callbacks on the calling thread.
 */
#include "platform/services/Analytics.h"

#include "platform/services/AnalyticsChecks.h"

#include <atomic>
#include <utility>

namespace hh {
namespace {

// Atomics: a desktop check reads `available` on its worker thread.
struct Switches {
    std::atomic<bool> available{true};
    std::atomic<bool> collectionEnabled{false};
    std::atomic<int> enableCount{0};
};

Switches& Shared() {
    static Switches switches;
    return switches;
}

bool DependenciesAvailable() {
    return Shared().available.load();
}

} // namespace

void Analytics::CheckDependenciesAsync(std::function<void(bool available)> onDone) {
    Shared(); // made before the checks' state, so it outlives their workers at exit
    AnalyticsChecks::Start(&DependenciesAvailable, std::move(onDone));
}

int Analytics::PumpMainThread() {
    std::vector<AnalyticsChecks::Finished> ready = AnalyticsChecks::TakeFinished();
    // The batch is already out of the shared queue, so a callback can start another check without
    // touching the vector being walked.
    for (auto& [available, onDone] : ready)
        if (onDone)
            onDone(available);
    return static_cast<int>(ready.size());
}

void Analytics::SetCollectionEnabled(bool enabled) {
    Switches& s = Shared();
    s.collectionEnabled = enabled;
    // Counts calls, not changes: enabling twice in a row adds 2.
    if (enabled)
        ++s.enableCount;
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

void Analytics::WaitForChecksForTests() {
    AnalyticsChecks::Wait();
}

void Analytics::ResetForTests() {
    // Joins the workers first, so no running check sees `available` change under it.
    AnalyticsChecks::Reset();
    Switches& s = Shared();
    s.available = true;
    s.collectionEnabled = false;
    s.enableCount = 0;
}

} // namespace hh
