#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace hh {

class NavigationWorld;

// Walks its object over the baked navmesh towards a destination, keeping apart from other agents,
// and turns the object towards its velocity. The navigation world moves every agent after Update.
// An agent enabled before the bake joins once the navmesh exists; a disabled agent leaves.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;            // top speed, m/s; 0 stands still
    float angularSpeed = 120.0f;   // turning rate, degrees per second
    float acceleration = 8.0f;     // m/s², both speeding up and slowing down
    float stoppingDistance = 0.0f; // stops this many metres short of the destination
    float radius = 0.0f;           // metres; 0 uses the project's agent radius
    bool isStopped = false;        // keeps the path but brakes to a halt

    const char* TypeName() const override { return "NavMeshAgent"; }

    // Heads for `target`; a target off the navmesh is replaced by the nearest point on it (within
    // a few tens of metres). Returns false when no navmesh point is near enough. Before the bake
    // the request is kept and applied when the agent joins.
    bool SetDestination(Vector3 target);
    // The point actually headed for (on the navmesh once the agent has joined).
    Vector3 destination() const { return m_destination; }
    // Current velocity, m/s (zero while not on the navmesh).
    Vector3 velocity() const;
    // Metres left along the path to the destination; 0 without a destination.
    float remainingDistance() const;
    bool hasPath() const { return m_hasDestination; }
    // On a baked navmesh and moving with the crowd.
    bool isOnNavMesh() const { return m_crowdIndex >= 0; }
    // Drops the destination; the agent brakes to a halt.
    void ResetPath();
    // Moves the agent to `position` (snapped to the navmesh) at once, with no walk and no speed,
    // keeping its destination. Returns false when no navmesh is near.
    bool Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;
    void HashState(StateHash& h) const override;

private:
    friend class NavigationWorld;
    NavigationWorld* navigation() const;
    int m_crowdIndex = -1; // slot in the crowd, -1 while not on the navmesh
    bool m_hasDestination = false;
    bool m_braking = false; // within the stopping distance: target dropped, destination kept
    Vector3 m_requested;    // as asked for; snapped again whenever obstacles change
    Vector3 m_destination;  // snapped to the navmesh
    std::uint32_t m_destinationRef = 0;
};

} // namespace hh
