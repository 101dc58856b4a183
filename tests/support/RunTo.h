#pragma once

#include "platform/core/World.h"

namespace hh::test {

// Ticks in frames of `dt` until the frame whose game time is `t` has run (frame k runs at time
// (k - 1) * dt), so that a test reads a timed value at the moment it names.
inline void RunTo(World& w, double t, float dt = 1.0f / 60.0f) {
    while (w.time().frameCount == 0 || w.time().time + 1e-7 < t)
        w.Tick(dt);
}

} // namespace hh::test
