#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/core/WorldModule.h"

#include <memory>
#include <vector>

namespace hh {

class NavMeshAgent;
class NavMeshObstacle;

// The navigation of one world: the navmesh, one crowd of agents over it, and the obstacle areas.
// Add it once: world.AddModule<NavigationWorld>(); call Bake() when a level has been built.
//
// What the bake reads: every enabled, static (no rigid body), non-trigger collider on an active
// object takes up space, and only those flagged `navigation` are ground agents may stand on. So
// walls and furniture cut holes in the floor (widened by the agent radius) whether or not they
// are flagged, and the tops of furniture are never walkable. Colliders on an agent's own object
// tree are skipped so that characters do not cut holes under themselves.
class NavigationWorld : public WorldModule {
public:
    NavigationWorld();
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The module of the current world, or null.
    static NavigationWorld* Current();

    // Builds the navmesh for the project's agent radius, height and climb, marks every obstacle's
    // box as its own area and puts the enabled agents on it. Replaces any earlier navmesh (agents
    // rejoin at their current positions). Fails when there is no walkable ground.
    Status Bake(World& world);
    // Bake of the current world.
    Status Bake();
    bool hasNavMesh() const;

    // A walkable path from `from` to the navmesh point nearest `to`, as the corners of the
    // straightened path (the first is the start, the last the end). False when no mesh exists or
    // the two points are not connected; `corners` is then empty.
    bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;

    void AfterUpdate(World& world, float dt) override;
    void OnComponentRemoved(Component& component) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, Vector3 target);
    void ResetDestination(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, Vector3 position);
    Vector3 AgentVelocity(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;
    void ObstacleSwitched(NavMeshObstacle& obstacle);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace hh
