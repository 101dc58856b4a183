// The navigation world of the browser build. It reads the level and drives the agents exactly as
// the desktop one does; the navmesh, its queries and the crowd live in the page's navigation
// module (the same Recast/Detour code compiled to WebAssembly of its own), reached through
// NavBridge. Bake settings and query extents match the desktop build so that both plan the same
// paths.
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/webnav/NavBridge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace hh {
namespace {

constexpr int kWalkFlag = 1;
// Added to the walk bit rather than replacing it: an open area has flags 1, a blocked one 1 | 2 =
// 3.
constexpr int kBlockedFlag = 2;
// Areas 1..62 belong to obstacles (63 is Recast's plain walkable area); beyond 62 obstacles
// share areas, and a shared area is blocked while any of its obstacles is enabled.
constexpr int kFirstObstacleArea = 1;
constexpr int kObstacleAreas = 62;
constexpr int kMaxAgents = 256;
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxStraightPath = 256;
constexpr float kMaxSlopeDegrees = 45.0f;
constexpr unsigned char kWalkableArea = 63;

// Heading in degrees, measured from +z towards +x, hence x before z: (1, 0, 0) gives 90 and (0, 0,
// 1) gives 0.
float Yaw(Vector3 v) {
    return std::atan2(v.x, v.z) * Mathf::Rad2Deg;
}

// Recast's own walkable test, restricted to the triangles that are ground.
std::vector<unsigned char> MarkAreas(const std::vector<float>& v, const std::vector<int>& tris,
                                     const std::vector<bool>& walkable) {
    // Comparing the unit normal's y with the cosine avoids an arccosine per triangle: cos 45° is
    // about 0.707, and a steeper face has a smaller y.
    const float minNormalY = std::cos(kMaxSlopeDegrees / 180.0f * 3.14159265f);
    size_t count = tris.size() / 3;
    std::vector<unsigned char> areas(count, 0);
    for (size_t t = 0; t < count; ++t) {
        // Such a triangle keeps area 0 but still goes into the bake with the others.
        if (!walkable[t])
            continue;
        const float* a = &v[3 * static_cast<size_t>(tris[3 * t])];
        const float* b = &v[3 * static_cast<size_t>(tris[3 * t + 1])];
        const float* c = &v[3 * static_cast<size_t>(tris[3 * t + 2])];
        float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The cross product makes the winding count: (0,0,0), (0,0,1), (1,0,0) gives y = +1, a
        // floor, while the same corners in reverse give -1 and stay unwalkable.
        float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                      e0[0] * e1[1] - e0[1] * e1[0]};
        float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A triangle without area has a zero normal; the length test comes first to avoid dividing
        // by it.
        if (len > 0 && n[1] / len > minNormalY)
            areas[t] = kWalkableArea;
    }
    return areas;
}

// Entry 0 is a filler so that a step's code, 1 to 9, indexes the table directly; other codes give
// an empty string.
const char* BakeStep(int code) {
    static const char* steps[] = {
        "",        "heightfield", "rasterise",    "compact heightfield", "erode", "distance field",
        "regions", "contours",    "polygon mesh", "detail mesh"};
    return code >= 1 && code <= 9 ? steps[code] : "";
}

} // namespace

// The state behind the world. The agent and obstacle pointers are not owned, so a removed
// component has to be taken out through OnComponentRemoved. An agent's m_crowdIndex is its slot in
// the crowd of the current navmesh, or -1 while it is outside.
struct NavigationWorld::Impl {
    int handle = 0; // 0: no navmesh
    ProjectSettings settings;
    std::vector<NavMeshAgent*> agents;       // enabled agents, in the order they were enabled
    std::vector<NavMeshObstacle*> obstacles; // baked obstacles; index i owns area 1 + i % 62
    int areaCount = 0;

    ~Impl() { Free(); }

    // Safe to repeat, since the handle is zeroed. It leaves the agents' crowd indices alone, so
    // Bake resets those itself.
    void Free() {
        if (handle)
            hhnav_free(handle);
        handle = 0;
    }

    void Params(const NavMeshAgent& agent, float out[4]) const {
        // An agent without a radius of its own takes the project's. The height is the project's
        // for every agent.
        out[0] = agent.radius > 0 ? agent.radius : settings.navAgentRadius;
        out[1] = settings.navAgentHeight;
        out[2] = std::max(0.0f, agent.acceleration);
        // Stopping is a speed limit of 0, so the agent keeps its crowd slot and its target and
        // goes on when isStopped is cleared. Negative speeds count as 0.
        out[3] = agent.isStopped ? 0.0f : std::max(0.0f, agent.speed);
    }

    // Nearest open navmesh point, searching wider and wider boxes so that a target well off the
    // mesh still finds the closest ground.
    bool Nearest(Vector3 point, std::uint32_t* ref, float out[3]) const {
        // Half extents, so the boxes grow from 2 x 4 x 2 to 96 x 32 x 96. The first box with a hit
        // ends the search; if none has one, *ref is left at 0.
        static const float kExtents[][3] = {{1, 2, 1}, {4, 4, 4}, {16, 8, 16}, {48, 16, 48}};
        const float p[3] = {point.x, point.y, point.z};
        for (const auto& ext : kExtents) {
            *ref = hhnav_nearest(handle, p, ext, out);
            if (*ref)
                return true;
        }
        return false;
    }

    // Does nothing for an agent already in the crowd, which lets AfterUpdate call it each frame as
    // a retry.
    void Join(NavMeshAgent& agent) {
        if (!handle || agent.m_crowdIndex >= 0)
            return;
        Vector3 pos = agent.transform().position();
        const float p[3] = {pos.x, pos.y, pos.z};
        float params[4];
        Params(agent, params);
        int idx = hhnav_add_agent(handle, p, params);
        if (idx < 0)
            return; // not near the navmesh; try again next frame
        agent.m_crowdIndex = idx;
        // A destination set while the agent was outside the crowd was merely noted; now it is
        // snapped to the navmesh and passed on.
        if (agent.m_hasDestination)
            Request(agent, agent.m_requested);
    }

    // The destination fields stay as they are, so a later Join takes up the journey again.
    void Leave(NavMeshAgent& agent) {
        if (handle && agent.m_crowdIndex >= 0)
            hhnav_remove_agent(handle, agent.m_crowdIndex);
        agent.m_crowdIndex = -1;
    }

    // Keeps two versions of the target: m_requested as the caller gave it, for planning again
    // later, and m_destination as the point on the navmesh that the agent really heads for.
    bool Request(NavMeshAgent& agent, Vector3 target) {
        agent.m_requested = target;
        // Outside the crowd the target is accepted unchecked and returns true; Join repeats the
        // request once the agent has a slot.
        if (!handle || agent.m_crowdIndex < 0) {
            agent.m_destination = target;
            agent.m_hasDestination = true;
            return true;
        }
        std::uint32_t ref = 0;
        float nearest[3];
        // With no navmesh near the target, the agent keeps its previous destination and crowd
        // target.
        if (!Nearest(target, &ref, nearest))
            return false;
        agent.m_destination = Vector3(nearest[0], nearest[1], nearest[2]);
        agent.m_destinationRef = ref;
        agent.m_hasDestination = true;
        // A new journey must lift the brake, or CheckStoppingDistance would skip this agent from
        // now on.
        agent.m_braking = false;
        hhnav_move_target(handle, agent.m_crowdIndex, ref, nearest);
        return true;
    }

    // Recomputes every area from the obstacles' present state, so it can be called after any
    // change without knowing what changed.
    void ApplyObstacleFlags() {
        if (!handle)
            return;
        for (int a = 0; a < areaCount; ++a) {
            bool blocked = false;
            // Strides over the obstacles that share area a: with 100 of them, a = 0 looks at 0 and
            // 62, while a = 40 has just number 40. A null entry is an obstacle that has been
            // removed.
            for (size_t i = static_cast<size_t>(a); i < obstacles.size(); i += kObstacleAreas)
                blocked = blocked || (obstacles[i] && obstacles[i]->isActiveAndEnabled() &&
                                      !obstacles[i]->isDestroyed());
            hhnav_set_area_flags(handle, kFirstObstacleArea + a, kWalkFlag | (blocked ? kBlockedFlag : 0));
        }
    }

    // Plans from the original request rather than the snapped point, so a destination pushed aside
    // by an obstacle can move back when that obstacle opens. Braking agents have arrived and are
    // left to rest.
    void ReplanAll() {
        for (NavMeshAgent* agent : agents)
            if (agent->m_crowdIndex >= 0 && agent->m_hasDestination && !agent->m_braking)
                Request(*agent, agent->m_requested);
    }

    // Stops an agent that has come within its stopping distance of the end of its path.
    void CheckStoppingDistance(NavMeshAgent& agent) {
        if (agent.stoppingDistance <= 0 || !agent.m_hasDestination || agent.m_braking)
            return;
        float left = hhnav_corner_distance(handle, agent.m_crowdIndex);
        // A negative distance is not taken as an arrival.
        if (left >= 0 && left <= agent.stoppingDistance) {
            // The crowd's target goes but m_hasDestination stays true, so RemainingDistance still
            // measures to the destination. The flag keeps the reset from being repeated each
            // frame.
            hhnav_reset_target(handle, agent.m_crowdIndex);
            agent.m_braking = true;
        }
    }

    // Corners of the path between two navmesh points; the count, 0 when none.
    int Path(std::uint32_t startRef, const float start[3], std::uint32_t endRef, const float end[3],
             bool clampEnd, std::vector<float>& out) const {
        out.resize(3 * kMaxStraightPath);
        int n =
            hhnav_path(handle, startRef, start, endRef, end, clampEnd ? 1 : 0, out.data(), kMaxStraightPath);
        out.resize(3 * static_cast<size_t>(n));
        return n;
    }
};

NavigationWorld::NavigationWorld() : m_impl(std::make_unique<Impl>()) {}
NavigationWorld::~NavigationWorld() = default;

NavigationWorld* NavigationWorld::Current() {
    World* w = World::CurrentOrNull();
    return w ? w->GetModule<NavigationWorld>() : nullptr;
}

bool NavigationWorld::hasNavMesh() const {
    return m_impl->handle != 0;
}

Status NavigationWorld::Bake() {
    return Bake(World::Current());
}

// Gathers the level's geometry and obstacle boxes, frees the old navmesh, bakes the new one, then
// sets the area flags and puts the agents back. A failure leaves no navmesh, but the agents stay
// listed and join after the next successful bake.
Status NavigationWorld::Bake(World& world) {
    Impl& m = *m_impl;
    // Copied because Params goes on using these settings for agents long after the bake.
    m.settings = world.settings() ? *world.settings() : ProjectSettings{};
    const float agentRadius = m.settings.navAgentRadius;
    const float agentHeight = m.settings.navAgentHeight;
    const float agentClimb = m.settings.navAgentMaxClimb;

    std::vector<Vector3> points;
    std::vector<int> tris;
    std::vector<bool> walkable;
    for (Collider* c : world.FindObjectsOfType<Collider>()) {
        // What moves is not part of the level: triggers, colliders on a rigidbody and those
        // belonging to an agent are left out, so an agent doesn't bake itself into the navmesh.
        if (!c->participates() || c->isTrigger || c->attachedRigidbody() ||
            c->GetComponentInParent<NavMeshAgent>())
            continue;
        size_t before = tris.size();
        c->AppendTriangles(points, tris);
        // One flag per triangle added, to keep walkable in step with tris; a collider that adds 12
        // triangles adds 12 flags.
        walkable.insert(walkable.end(), (tris.size() - before) / 3, c->navigation);
    }
    std::vector<float> verts;
    verts.reserve(points.size() * 3);
    for (const Vector3& v : points) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
    }

    // Inactive obstacles get their area too: they may be switched on later.
    m.obstacles = world.FindObjectsOfType<NavMeshObstacle>(true);
    std::vector<float> boxes;
    for (size_t i = 0; i < m.obstacles.size(); ++i) {
        const NavMeshObstacle& o = *m.obstacles[i];
        const float inf = std::numeric_limits<float>::infinity();
        // Starting from opposite infinities, the first corner sets both bounds.
        Vector3 lo(inf, inf, inf), hi(-inf, -inf, -inf);
        for (int k = 0; k < 8; ++k) {
            // The three bits of k pick the signs of x, y and z: k = 5 (binary 101) is the corner
            // +x, -y, +z.
            Vector3 corner(o.size.x * ((k & 1) ? 0.5f : -0.5f), o.size.y * ((k & 2) ? 0.5f : -0.5f),
                           o.size.z * ((k & 4) ? 0.5f : -0.5f));
            // The corners are bounded after the transform, so a turned obstacle gets the upright
            // box around it: a 1 x 1 base turned by 45° blocks about 1.41 x 1.41 before widening.
            Vector3 w = o.transform().TransformPoint(o.center + corner);
            lo = Vector3::Min(lo, w);
            hi = Vector3::Max(hi, w);
        }
        // Widened by the agent radius so that bodies, not just centres, stay out; deep enough
        // vertically to catch the ground the box stands on.
        float r = agentRadius;
        const float box[7] = {lo.x - r,
                              lo.y - agentHeight * 0.5f,
                              lo.z - r,
                              hi.x + r,
                              hi.y + agentClimb,
                              hi.z + r,
                              static_cast<float>(kFirstObstacleArea + static_cast<int>(i % kObstacleAreas))};
        boxes.insert(boxes.end(), box, box + 7);
    }

    // These slots die with the old crowd in Free, so there is no need to leave it one by one. A
    // stale index would make Join skip the agent and address a slot in the new crowd.
    for (NavMeshAgent* agent : m.agents)
        agent->m_crowdIndex = -1;
    m.Free();
    m.areaCount = 0;

    const int ntris = static_cast<int>(tris.size() / 3);
    if (ntris == 0)
        return Error{"navmesh bake: no navigation geometry"};
    std::vector<unsigned char> areas = MarkAreas(verts, tris, walkable);

    // Half the agent radius per cell keeps doorways one agent wide open while a 100 m level
    // stays near 400 x 400 cells.
    const float cs = std::max(0.1f, agentRadius * 0.5f);
    const float ch = 0.1f;
    // Read by position, so the order must match the module's. Heights and radii in cells round up
    // and the climb rounds down, which errs towards more clearance: a height of 1.75 becomes 18
    // cells, a climb of 0.45 becomes 4, and a radius of 0.5 in cells of 0.25 becomes 2.
    const float config[19] = {cs,
                              ch,
                              kMaxSlopeDegrees,
                              std::ceil(agentHeight / ch),
                              std::floor(agentClimb / ch),
                              std::ceil(agentRadius / cs),
                              std::floor(12.0f / cs),
                              1.3f,
                              8 * 8,
                              20 * 20,
                              6,
                              cs * 6.0f,
                              ch,
                              agentHeight,
                              agentRadius,
                              agentClimb,
                              kMaxAgents,
                              std::max(1.0f, agentRadius * 2.0f),
                              kMaxQueryNodes};
    int h = hhnav_bake(verts.data(), static_cast<int>(points.size()), tris.data(), ntris, areas.data(),
                       boxes.data(), static_cast<int>(m.obstacles.size()), config);
    // Failures come back as zero or a negated code: -4 becomes "navmesh bake: erode failed", and
    // 10 to 13 have messages of their own.
    if (h <= 0) {
        const int code = -h;
        if (code == 10)
            return Error{"navmesh bake: no walkable ground"};
        if (code == 11)
            return Error{"navmesh bake: Detour data failed"};
        if (code == 12)
            return Error{"navmesh bake: Detour rejected the navmesh"};
        if (code == 13)
            return Error{"navmesh bake: could not set up the crowd"};
        return Error{std::string("navmesh bake: ") + BakeStep(code) + " failed"};
    }
    m.handle = h;
    // With 80 obstacles this is 62; the last 18 share the first 18 areas.
    m.areaCount = static_cast<int>(std::min<size_t>(m.obstacles.size(), kObstacleAreas));
    // The flags come before the agents, because joining can request a path at once and should
    // already see the blocked areas.
    m.ApplyObstacleFlags();
    for (NavMeshAgent* agent : m.agents)
        m.Join(*agent);
    return Status::Ok();
}

// Searches a box, not a sphere, twice as far vertically as sideways: a radius of 2 reaches 2 along
// x and z and 4 up and down. The nearest pointer may be null for a plain yes or no, and is not
// written on failure.
bool NavigationWorld::SamplePosition(Vector3 point, float searchRadius, Vector3* nearest) const {
    if (!m_impl->handle)
        return false;
    const float p[3] = {point.x, point.y, point.z};
    const float ext[3] = {searchRadius, searchRadius * 2.0f, searchRadius};
    float out[3];
    if (!hhnav_nearest(m_impl->handle, p, ext, out))
        return false;
    if (nearest)
        *nearest = Vector3(out[0], out[1], out[2]);
    return true;
}

// Both ends are first snapped to the navmesh, so the corners run between the snapped points. On
// failure the vector is left empty rather than with old contents.
bool NavigationWorld::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    const Impl& m = *m_impl;
    if (!m.handle)
        return false;
    std::uint32_t startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!m.Nearest(from, &startRef, start) || !m.Nearest(to, &endRef, end))
        return false;
    std::vector<float> pts;
    int n = m.Path(startRef, start, endRef, end, true, pts);
    for (int i = 0; i < n; ++i)
        corners.emplace_back(pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]);
    return !corners.empty();
}

// Runs the crowd in three passes: bring each agent's settings up to date, step the whole crowd
// once, then copy the results to the transforms. The single step in between lets the agents take
// account of each other at the same moment.
void NavigationWorld::AfterUpdate(World& world, float dt) {
    Impl& m = *m_impl;
    if (!m.handle || dt <= 0)
        return;
    for (NavMeshAgent* agent : m.agents) {
        m.Join(*agent);
        if (agent->m_crowdIndex < 0)
            continue;
        float params[4];
        m.Params(*agent, params);
        // Sent each frame, so a change to speed, radius or isStopped takes effect without any
        // notice from the agent.
        hhnav_agent_params(m.handle, agent->m_crowdIndex, params);
        // Checked before the step so that the brake already acts in this frame.
        m.CheckStoppingDistance(*agent);
    }
    hhnav_update(m.handle, dt);
    bool moved = false;
    for (NavMeshAgent* agent : m.agents) {
        if (agent->m_crowdIndex < 0)
            continue;
        float state[6];
        hhnav_agent_state(m.handle, agent->m_crowdIndex, state);
        Transform& t = agent->transform();
        Vector3 pos(state[0], state[1], state[2]);
        // A resting agent is not written, which spares the physics world a needless refresh.
        if (pos != t.position()) {
            t.SetPosition(pos);
            moved = true;
        }
        Vector3 flat(state[3], 0, state[5]);
        // The squared limit of 1e-4 is a speed of 0.01; slower than that, the direction is too
        // unsteady to turn by. Vertical speed is dropped so that slopes don't count.
        if (flat.sqrMagnitude() > 1e-4f && agent->angularSpeed > 0) {
            Vector3 e = t.eulerAngles();
            // Turns by a limited step: 120 degrees a second over 0.02 s is at most 2.4 degrees.
            // Pitch and roll are kept.
            float yaw = Mathf::MoveTowardsAngle(e.y, Yaw(flat), agent->angularSpeed * dt);
            t.SetRotation(Quaternion::Euler(e.x, yaw, e.z));
            moved = true;
        }
    }
    // Marked once for the whole crowd, after the last transform is written.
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
                // The slot is emptied, not erased: an obstacle's index decides its area, and
                // erasing would shift the later ones onto areas baked for others.
                o = nullptr;
                m_impl->ApplyObstacleFlags();
            }
}

// Adding an agent twice is harmless. If it can't join yet, it stays listed and AfterUpdate tries
// again.
void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    auto& list = m_impl->agents;
    if (std::find(list.begin(), list.end(), &agent) == list.end())
        list.push_back(&agent);
    m_impl->Join(agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    auto& list = m_impl->agents;
    auto it = std::find(list.begin(), list.end(), &agent);
    if (it == list.end())
        return;
    m_impl->Leave(agent);
    list.erase(it);
}

bool NavigationWorld::RequestDestination(NavMeshAgent& agent, Vector3 target) {
    return m_impl->Request(agent, target);
}

// The agent stays in the crowd, just without a target.
void NavigationWorld::ResetDestination(NavMeshAgent& agent) {
    agent.m_hasDestination = false;
    agent.m_braking = false;
    if (m_impl->handle && agent.m_crowdIndex >= 0)
        hhnav_reset_target(m_impl->handle, agent.m_crowdIndex);
}

// Without a navmesh the agent is still moved, to the exact position, yet the result is false. With
// one it lands on the nearest navmesh point, or stays put when none is found.
bool NavigationWorld::Warp(NavMeshAgent& agent, Vector3 position) {
    Impl& m = *m_impl;
    if (!m.handle) {
        agent.transform().SetPosition(position);
        return false;
    }
    std::uint32_t ref = 0;
    float nearest[3];
    if (!m.Nearest(position, &ref, nearest))
        return false;
    // The crowd is given a position when an agent joins, so the agent leaves, moves and joins
    // again. Join reads the transform, so it has to follow SetPosition; otherwise the next update
    // would pull the agent back.
    m.Leave(agent);
    agent.transform().SetPosition(Vector3(nearest[0], nearest[1], nearest[2]));
    // An agent that is not enabled is moved but gets no crowd slot.
    if (std::find(m.agents.begin(), m.agents.end(), &agent) != m.agents.end())
        m.Join(agent);
    if (PhysicsWorld* physics = agent.world().GetModule<PhysicsWorld>())
        physics->MarkDirty();
    return true;
}

Vector3 NavigationWorld::AgentVelocity(const NavMeshAgent& agent) const {
    if (!m_impl->handle || agent.m_crowdIndex < 0)
        return Vector3::zero();
    float state[6];
    hhnav_agent_state(m_impl->handle, agent.m_crowdIndex, state);
    return Vector3(state[3], state[4], state[5]);
}

float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) const {
    Impl& m = *m_impl;
    if (!agent.m_hasDestination)
        return 0;
    // Outside the crowd there is no path to measure, so the straight line stands in.
    if (!m.handle || agent.m_crowdIndex < 0)
        return Vector3::Distance(agent.transform().position(), agent.m_destination);
    float state[6];
    hhnav_agent_state(m.handle, agent.m_crowdIndex, state);
    const float end[3] = {agent.m_destination.x, agent.m_destination.y, agent.m_destination.z};
    const Vector3 at(state[0], state[1], state[2]);
    // The agent stands on the polygon under it (its corridor's first).
    const float ext[3] = {1, 2, 1};
    float snapped[3];
    std::uint32_t start = hhnav_nearest(m.handle, state, ext, snapped);
    std::vector<float> pts;
    // Starts from the agent's real position instead of the snapped one. A start of 0 means no
    // polygon was found and, like an empty path, falls back to the straight line.
    int n = start ? m.Path(start, state, agent.m_destinationRef, end, false, pts) : 0;
    if (n == 0)
        return Vector3::Distance(at, agent.m_destination);
    float length = 0;
    // Adds up the legs between corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7, where the
    // straight line would say 5.
    for (int i = 1; i < n; ++i)
        length += Vector3::Distance(Vector3(pts[3 * i - 3], pts[3 * i - 2], pts[3 * i - 1]),
                                    Vector3(pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]));
    // A partial path (the destination cannot be reached) still leaves the rest as the crow flies.
    length += Vector3::Distance(Vector3(pts[3 * n - 3], pts[3 * n - 2], pts[3 * n - 1]), agent.m_destination);
    return length;
}

// The flags must change before the agents plan again, or the new paths would follow the old state.
void NavigationWorld::ObstacleSwitched(NavMeshObstacle&) {
    if (!m_impl->handle)
        return;
    m_impl->ApplyObstacleFlags();
    m_impl->ReplanAll();
}

} // namespace hh
