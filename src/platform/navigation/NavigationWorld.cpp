// The navigation bookkeeping of both builds: which agents are on the crowd, their destinations,
// the obstacle areas and the transforms the crowd moves. The navmesh itself is NavBackend's.
#include "platform/navigation/NavigationWorld.h"

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavBackend.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace hh {
namespace {

// Heading in degrees about the vertical axis: 0 along +z and 90 along +x, which is why x comes
// first.
float Yaw(Vector3 v) {
    return std::atan2(v.x, v.z) * Mathf::Rad2Deg;
}

} // namespace

// The agent and obstacle pointers are not owned, so OnComponentRemoved must clear them before the
// components go. An agent's m_crowdIndex ties it to a slot in `nav`; -1 means it has none, and the
// slot must not be used then.
struct NavigationWorld::Impl {
    NavBackend nav;
    ProjectSettings settings;
    std::vector<NavMeshAgent*> agents;       // enabled agents, in the order they were enabled
    std::vector<NavMeshObstacle*> obstacles; // baked obstacles; index i owns area 1 + i % 62
    // FindPath and RemainingDistance both overwrite this, although they are const, so a result has
    // to be read before the next query and two queries cannot run at once.
    mutable std::vector<float> corners;      // scratch for path queries, kept to spare allocations

    NavBackend::AgentParams Params(const NavMeshAgent& agent) const {
        NavBackend::AgentParams p;
        p.radius = agent.radius > 0 ? agent.radius : settings.navAgentRadius;
        p.height = settings.navAgentHeight;
        p.maxAcceleration = std::max(0.0f, agent.acceleration);
        // A stopped agent gets a top speed of 0 but keeps its target, so clearing isStopped lets
        // it carry on without a new request.
        p.maxSpeed = agent.isStopped ? 0.0f : std::max(0.0f, agent.speed);
        return p;
    }

    // Nearest open navmesh point, searching wider and wider boxes so that a target well off the
    // mesh still finds the closest ground.
    bool Nearest(Vector3 point, std::uint32_t* ref, float out[3]) const {
        // Half sizes in metres, smallest first. Ground 10 m to the side is missed by the boxes of
        // 1 and 4 and found by the one of 16; the search ends at 48 m sideways and 16 m up or
        // down.
        static const float kExtents[][3] = {{1, 2, 1}, {4, 4, 4}, {16, 8, 16}, {48, 16, 48}};
        const float p[3] = {point.x, point.y, point.z};
        for (const auto& ext : kExtents) {
            *ref = nav.Nearest(p, ext, out);
            if (*ref)
                return true;
        }
        return false;
    }

    // Puts an agent on the crowd if it is not there yet, so it can be called repeatedly;
    // AfterUpdate does so each frame for agents that could not join earlier.
    void Join(NavMeshAgent& agent) {
        if (!nav.ready() || agent.m_crowdIndex >= 0)
            return;
        int idx = nav.AddAgent(agent.transform().position(), Params(agent));
        if (idx < 0)
            return; // not near the navmesh; try again next frame
        agent.m_crowdIndex = idx;
        // A destination set before joining was stored unsnapped; asking again snaps it to the
        // navmesh and gives the new slot its target.
        if (agent.m_hasDestination)
            Request(agent, agent.m_requested);
    }

    // Frees the slot but keeps the destination, so an agent that joins again later resumes its
    // walk.
    void Leave(NavMeshAgent& agent) {
        if (nav.ready() && agent.m_crowdIndex >= 0)
            nav.RemoveAgent(agent.m_crowdIndex);
        agent.m_crowdIndex = -1;
    }

    bool Request(NavMeshAgent& agent, Vector3 target) {
        agent.m_requested = target;
        // Without a slot there is nothing to steer, so the raw target is kept and accepted; Join
        // snaps it later.
        if (!nav.ready() || agent.m_crowdIndex < 0) {
            agent.m_destination = target;
            agent.m_hasDestination = true;
            return true;
        }
        std::uint32_t ref = 0;
        float nearest[3];
        if (!Nearest(target, &ref, nearest))
            return false;
        agent.m_destination = Vector3(nearest[0], nearest[1], nearest[2]);
        agent.m_destinationRef = ref;
        agent.m_hasDestination = true;
        agent.m_braking = false;
        nav.MoveTarget(agent.m_crowdIndex, ref, nearest);
        return true;
    }

    // Recomputes the flags of every area from the obstacles' current state. Area 1 + a belongs to
    // obstacles a, a + 62, a + 124 and so on, so obstacles 0 and 62 share area 1, which opens only
    // when both are off.
    void ApplyObstacleFlags() {
        if (!nav.ready())
            return;
        for (int a = 0; a < nav.areaCount(); ++a) {
            bool blocked = false;
            for (size_t i = static_cast<size_t>(a); i < obstacles.size(); i += NavBackend::kObstacleAreas)
                blocked = blocked || (obstacles[i] && obstacles[i]->isActiveAndEnabled() &&
                                      !obstacles[i]->isDestroyed());
            nav.SetAreaFlags(NavBackend::kFirstObstacleArea + a,
                             static_cast<unsigned short>(NavBackend::kWalkFlag |
                                                         (blocked ? NavBackend::kBlockedFlag : 0)));
        }
    }

    // Starts from the point first asked for, not the snapped one, so a target pushed aside by an
    // obstacle returns to its place once the way is open. Braking agents are left alone, since a
    // new request would set them walking again.
    void ReplanAll() {
        for (NavMeshAgent* agent : agents)
            if (agent->m_crowdIndex >= 0 && agent->m_hasDestination && !agent->m_braking)
                Request(*agent, agent->m_requested);
    }

    // Stops an agent that has come within its stopping distance of the end of its path.
    void CheckStoppingDistance(NavMeshAgent& agent) {
        if (agent.stoppingDistance <= 0 || !agent.m_hasDestination || agent.m_braking)
            return;
        float left = nav.CornerDistance(agent.m_crowdIndex);
        // A negative distance means the end of the path is not yet among the agent's next corners,
        // so it must not count as close.
        if (left >= 0 && left <= agent.stoppingDistance) {
            nav.ResetTarget(agent.m_crowdIndex);
            // The crowd target is dropped but m_hasDestination stays set, so hasPath() remains
            // true; the flag keeps this from running again until a new request clears it.
            agent.m_braking = true;
        }
    }
};

NavigationWorld::NavigationWorld() : m_impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
NavigationWorld::~NavigationWorld() = default;

NavigationWorld* NavigationWorld::Current() {
    World* w = World::CurrentOrNull();
    return w ? w->GetModule<NavigationWorld>() : nullptr;
}

bool NavigationWorld::hasNavMesh() const {
    return m_impl->nav.ready();
}

Status NavigationWorld::Bake() {
    return Bake(World::Current());
}

Status NavigationWorld::Bake(World& world) {
    Impl& m = *m_impl;
    // Copied, so agents joining later use the same radius and height as the bake, even if the
    // world's settings change.
    m.settings = world.settings() ? *world.settings() : ProjectSettings{};
    NavMeshBakeInput in;
    in.agentRadius = m.settings.navAgentRadius;
    in.agentHeight = m.settings.navAgentHeight;
    in.agentMaxClimb = m.settings.navAgentMaxClimb;

    std::vector<Vector3> verts;
    std::vector<int> tris;
    for (Collider* c : world.FindObjectsOfType<Collider>()) {
        // Triggers do not block anything, and bodies or agents that move would leave their shape
        // fixed in a navmesh that is baked once.
        if (!c->participates() || c->isTrigger || c->attachedRigidbody() ||
            c->GetComponentInParent<NavMeshAgent>())
            continue;
        size_t before = tris.size();
        c->AppendTriangles(verts, tris);
        // One flag per triangle just added keeps `walkable` in step with `tris`: 36 new indices
        // give 12 flags.
        in.walkable.insert(in.walkable.end(), (tris.size() - before) / 3, c->navigation);
    }
    in.vertices.reserve(verts.size() * 3);
    for (const Vector3& v : verts) {
        in.vertices.push_back(v.x);
        in.vertices.push_back(v.y);
        in.vertices.push_back(v.z);
    }
    in.triangles = std::move(tris);

    // Inactive obstacles get their area too: they may be switched on later.
    m.obstacles = world.FindObjectsOfType<NavMeshObstacle>(true);
    for (size_t i = 0; i < m.obstacles.size(); ++i) {
        const NavMeshObstacle& o = *m.obstacles[i];
        const float inf = std::numeric_limits<float>::infinity();
        Vector3 lo(inf, inf, inf), hi(-inf, -inf, -inf);
        // The bits of k choose the signs: k = 5 gives +x, -y, +z. Transforming all eight corners
        // and taking their extremes encloses a rotated obstacle in an axis-aligned box, which can
        // be larger than the obstacle itself.
        for (int k = 0; k < 8; ++k) {
            Vector3 corner(o.size.x * ((k & 1) ? 0.5f : -0.5f), o.size.y * ((k & 2) ? 0.5f : -0.5f),
                           o.size.z * ((k & 4) ? 0.5f : -0.5f));
            Vector3 w = o.transform().TransformPoint(o.center + corner);
            lo = Vector3::Min(lo, w);
            hi = Vector3::Max(hi, w);
        }
        // Widened by the agent radius so that bodies, not just centres, stay out; deep enough
        // vertically to catch the ground the box stands on.
        float r = in.agentRadius;
        // With radius 0.5, height 2 and climb 0.4, an unrotated 1 m cube standing on y = 0 and
        // centred on x = 0 gives x from -1 to 1 and y from -1 to 1.4.
        NavMeshBakeInput::AreaBox box{
            {lo.x - r, lo.y - in.agentHeight * 0.5f, lo.z - r},
            {hi.x + r, hi.y + in.agentMaxClimb, hi.z + r},
            static_cast<unsigned char>(NavBackend::kFirstObstacleArea + i % NavBackend::kObstacleAreas)};
        in.areaBoxes.push_back(box);
    }

    // Build replaces the crowd, so the old slot numbers mean nothing afterwards; left in place,
    // they would also make Join skip these agents.
    for (NavMeshAgent* agent : m.agents)
        agent->m_crowdIndex = -1;
    Status built = m.nav.Build(in);
    if (!built.ok())
        return built;
    // Every polygon starts walkable after a build, so obstacles are applied before agents join and
    // snap their destinations to open ground.
    m.ApplyObstacleFlags();
    for (NavMeshAgent* agent : m.agents)
        m.Join(*agent);
    return Status::Ok();
}

bool NavigationWorld::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    const Impl& m = *m_impl;
    if (!m.nav.ready())
        return false;
    std::uint32_t startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!m.Nearest(from, &startRef, start) || !m.Nearest(to, &endRef, end))
        return false;
    const std::vector<float>& pts = m.corners;
    // Path fills m.corners, which `pts` refers to. With the end clamped, an unreachable goal still
    // yields the corners to the last polygon reached, so true does not mean that `to` can be
    // reached.
    int n = m.nav.Path(startRef, start, endRef, end, true, m.corners);
    for (int i = 0; i < n; ++i)
        corners.emplace_back(pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]);
    return !corners.empty();
}

// Runs in two passes around the crowd step: first joins agents and passes on their settings, which
// may have changed since the last frame, then copies positions and headings back to the
// transforms.
void NavigationWorld::AfterUpdate(World& world, float dt) {
    Impl& m = *m_impl;
    if (!m.nav.ready() || dt <= 0)
        return;
    for (NavMeshAgent* agent : m.agents) {
        m.Join(*agent);
        if (agent->m_crowdIndex < 0)
            continue;
        m.nav.SetAgentParams(agent->m_crowdIndex, m.Params(*agent));
        m.CheckStoppingDistance(*agent);
    }
    m.nav.Update(dt);
    bool moved = false;
    for (NavMeshAgent* agent : m.agents) {
        if (agent->m_crowdIndex < 0)
            continue;
        const NavBackend::AgentState state = m.nav.State(agent->m_crowdIndex);
        Transform& t = agent->transform();
        if (state.position != t.position()) {
            t.SetPosition(state.position);
            moved = true;
        }
        Vector3 flat(state.velocity.x, 0, state.velocity.z);
        // Below 0.01 m/s the direction is mostly noise, so the object keeps its heading. Otherwise
        // it turns by a limited step: 120 degrees per second over 1/60 s is at most 2 degrees,
        // with pitch and roll kept.
        if (flat.sqrMagnitude() > 1e-4f && agent->angularSpeed > 0) {
            Vector3 e = t.eulerAngles();
            float yaw = Mathf::MoveTowardsAngle(e.y, Yaw(flat), agent->angularSpeed * dt);
            t.SetRotation(Quaternion::Euler(e.x, yaw, e.z));
            moved = true;
        }
    }
    // The transforms were changed outside the physics world, so it is told once, after all agents
    // have moved.
    if (moved)
        if (PhysicsWorld* physics = world.GetModule<PhysicsWorld>())
            physics->MarkDirty();
}
void NavigationWorld::OnComponentRemoved(Component& component) {
    if (auto* agent = dynamic_cast<NavMeshAgent*>(&component))
        RemoveAgent(*agent);
    else if (auto* obstacle = dynamic_cast<NavMeshObstacle*>(&component))
        for (NavMeshObstacle*& o : m_impl->obstacles)
            if (o == obstacle) {
                // The entry is nulled rather than erased, because an obstacle's index determines
                // its area; erasing would shift the later ones onto the wrong areas.
                o = nullptr;
                m_impl->ApplyObstacleFlags();
            }
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    auto& list = m_impl->agents;
    // Adding an agent twice must not list it twice, or AfterUpdate would turn it twice a frame.
    if (std::find(list.begin(), list.end(), &agent) == list.end())
        list.push_back(&agent);
    m_impl->Join(agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    auto& list = m_impl->agents;
    auto it = std::find(list.begin(), list.end(), &agent);
    if (it == list.end())
        return;
    // The slot is released while the agent is still listed; an agent not in the list returns
    // above, so a second removal does nothing.
    m_impl->Leave(agent);
    list.erase(it);
}

bool NavigationWorld::RequestDestination(NavMeshAgent& agent, Vector3 target) {
    return m_impl->Request(agent, target);
}

void NavigationWorld::ResetDestination(NavMeshAgent& agent) {
    agent.m_hasDestination = false;
    agent.m_braking = false;
    if (m_impl->nav.ready() && agent.m_crowdIndex >= 0)
        m_impl->nav.ResetTarget(agent.m_crowdIndex);
}

bool NavigationWorld::Warp(NavMeshAgent& agent, Vector3 position) {
    Impl& m = *m_impl;
    // Before the bake the object is still moved, unsnapped, though the result is false; with a
    // navmesh but no ground near, it stays where it was.
    if (!m.nav.ready()) {
        agent.transform().SetPosition(position);
        return false;
    }
    std::uint32_t ref = 0;
    float nearest[3];
    if (!m.Nearest(position, &ref, nearest))
        return false;
    // Leaving and joining again gives the agent a fresh slot at the new place, and Join renews its
    // destination. The transform must be set in between, because Join reads the position from it.
    m.Leave(agent);
    agent.transform().SetPosition(Vector3(nearest[0], nearest[1], nearest[2]));
    // A disabled agent is not in the list, so its object moves but it does not enter the crowd.
    if (std::find(m.agents.begin(), m.agents.end(), &agent) != m.agents.end())
        m.Join(agent);
    if (PhysicsWorld* physics = agent.world().GetModule<PhysicsWorld>())
        physics->MarkDirty();
    return true;
}

Vector3 NavigationWorld::AgentVelocity(const NavMeshAgent& agent) const {
    if (!m_impl->nav.ready() || agent.m_crowdIndex < 0)
        return Vector3::zero();
    return m_impl->nav.State(agent.m_crowdIndex).velocity;
}

float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) const {
    const Impl& m = *m_impl;
    if (!agent.m_hasDestination)
        return 0;
    if (!m.nav.ready() || agent.m_crowdIndex < 0)
        return Vector3::Distance(agent.transform().position(), agent.m_destination);
    const Vector3 at = m.nav.State(agent.m_crowdIndex).position;
    const std::uint32_t start = m.nav.AgentPoly(agent.m_crowdIndex);
    const float from[3] = {at.x, at.y, at.z};
    const float end[3] = {agent.m_destination.x, agent.m_destination.y, agent.m_destination.z};
    const std::vector<float>& pts = m.corners;
    // A start polygon of 0 means the agent stands on none; no path is asked for and the straight
    // distance is used instead.
    const int n = start ? m.nav.Path(start, from, agent.m_destinationRef, end, false, m.corners) : 0;
    if (n == 0)
        return Vector3::Distance(at, agent.m_destination);
    auto corner = [&](int i) { return Vector3(pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]); };
    float length = 0;
    // Corners (0,0,0), (3,0,0) and (3,0,4) add up to 3 + 4 = 7; with the destination at (3,0,6)
    // the last leg below adds 2, giving 9. That leg is zero when the path ends at the destination.
    for (int i = 1; i < n; ++i)
        length += Vector3::Distance(corner(i - 1), corner(i));
    // A partial path (the destination cannot be reached) still leaves the rest as the crow flies.
    length += Vector3::Distance(corner(n - 1), agent.m_destination);
    return length;
}

// The flags are rebuilt from all obstacles, so the argument is not needed. They must change before
// the replanning, which looks for the nearest open polygon.
void NavigationWorld::ObstacleSwitched(NavMeshObstacle&) {
    if (!m_impl->nav.ready())
        return;
    m_impl->ApplyObstacleFlags();
    m_impl->ReplanAll();
}

} // namespace hh
