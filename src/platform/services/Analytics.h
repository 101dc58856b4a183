#pragma once

#include <functional>

namespace hh {

// The analytics client, local only: it keeps whether collection is switched on and never sends
// anything anywhere.
class Analytics {
public:
    // Checks the client's dependencies on a worker thread. `onDone` is not called there: it is
    // queued and runs on the thread that next calls PumpMainThread (the frame loop, once per frame).
    static void CheckDependenciesAsync(std::function<void(bool available)> onDone);
    // Delivers every finished check's callback, in the order the checks finished; returns how many
    // ran. Callbacks may start new checks; those are delivered by a later pump.
    static int PumpMainThread();

    static void SetCollectionEnabled(bool enabled);
    static bool CollectionEnabled();
    // How many times collection was switched on since the last reset.
    static int EnableCount();

    // What the next dependency checks report (true unless a test says otherwise).
    static void SetDependenciesAvailableForTests(bool available);
    // Waits until every check started so far has finished; their callbacks still wait for the pump.
    static void WaitForChecksForTests();
    // Waits for running checks, drops undelivered callbacks and clears every switch and count.
    static void ResetForTests();
};

} // namespace hh
