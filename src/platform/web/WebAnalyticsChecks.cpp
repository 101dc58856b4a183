// The analytics checks of the browser build: the page has no worker threads, and a local client
// has nothing to wait for, so a check finishes at once and its answer waits for the next pump,
// as it would after a worker's return.
#include "platform/services/AnalyticsChecks.h"

namespace hh {
namespace {

std::vector<AnalyticsChecks::Finished>& Answers() {
    static std::vector<AnalyticsChecks::Finished> finished;
    return finished;
}

} // namespace

void AnalyticsChecks::Start(bool (*available)(), std::function<void(bool)> onDone) {
    Answers().emplace_back(available(), std::move(onDone));
}

std::vector<AnalyticsChecks::Finished> AnalyticsChecks::TakeFinished() {
    std::vector<AnalyticsChecks::Finished> ready;
    ready.swap(Answers());
    return ready;
}

void AnalyticsChecks::Wait() {} // every check is done when it starts

void AnalyticsChecks::Reset() {
    Answers().clear();
}

} // namespace hh
