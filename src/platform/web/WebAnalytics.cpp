// The analytics client of the browser build: the page has no worker threads, and a local client
// has nothing to wait for, so a check finishes at once and its answer waits for the next pump,
// as it would after a worker's return.
#include "platform/services/Analytics.h"

#include <utility>
#include <vector>

namespace hh {
namespace {

struct State {
    std::vector<std::pair<bool, std::function<void(bool)>>> finished;
    bool available = true;
    bool collectionEnabled = false;
    int enableCount = 0;
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

void Analytics::CheckDependenciesAsync(std::function<void(bool available)> onDone) {
    State& state = Shared();
    state.finished.emplace_back(state.available, std::move(onDone));
}

int Analytics::PumpMainThread() {
    std::vector<std::pair<bool, std::function<void(bool)>>> ready;
    ready.swap(Shared().finished);
    for (auto& [available, onDone] : ready)
        if (onDone)
            onDone(available);
    return static_cast<int>(ready.size());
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
    state.finished.clear();
    state.available = true;
    state.collectionEnabled = false;
    state.enableCount = 0;
}

} // namespace hh
