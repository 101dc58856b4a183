#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace hh {

// How Analytics runs its dependency checks: on worker threads on the desktop, at once in the
// browser (the page has no workers). Analytics keeps the switches and delivers the answers.
class AnalyticsChecks {
public:
    using Finished = std::pair<bool, std::function<void(bool)>>; // the answer and whom to tell

    // Starts a check whose answer is `available()` at the time it runs.
    static void Start(bool (*available)(), std::function<void(bool)> onDone);
    // The checks finished since the last call, in the order they finished; their workers are done.
    static std::vector<Finished> TakeFinished();
    // Waits for running checks; their answers wait for the next TakeFinished.
    static void Wait();
    // Waits for running checks and drops the undelivered answers.
    static void Reset();
};

} // namespace hh
