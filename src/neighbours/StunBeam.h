#pragma once

#include "platform/core/Math.h"

// The stun gun's hit test: the first collider on the segment of kReach units from `start`
// along `direction`. A collider tagged "Neighbor" is reported (log line and a success pulse)
// and the NeighBors on its object, if any, is dazed afresh. Returns whether one was dazed;
// `hitDistance`, when given, gets the distance to whatever collider was met (left alone if none).
struct StunBeam {
    static constexpr float kReach = 10; // world units, whatever the beam's drawn length
    static bool Fire(hh::Vector3 start, hh::Vector3 direction, float* hitDistance = nullptr);
    // The same test without its effects: whether a shot from `start` now would meet a
    // neighbour first.
    static bool WouldHit(hh::Vector3 start, hh::Vector3 direction);
};
