#include "platform/navigation/NavigationWorld.h"

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace hh {
namespace {

static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "NavMeshAgent keeps polygon refs as 32-bit values");

constexpr unsigned short kWalkFlag = 1;
constexpr unsigned short kBlockedFlag = 2;
// Areas 1..62 belong to obstacles (63 is Recast's plain walkable area); beyond 62 obstacles
// share areas, and a shared area is blocked while any of its obstacles is enabled.
constexpr int kFirstObstacleArea = 1;
constexpr int kObstacleAreas = 62;
constexpr int kMaxAgents = 256;
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxStraightPath = 256;

struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

float Yaw(Vector3 v) {
    return std::atan2(v.x, v.z) * Mathf::Rad2Deg;
}

} // namespace

struct NavigationWorld::Impl {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    ProjectSettings settings;
    std::vector<NavMeshAgent*> agents;       // enabled agents, in the order they were enabled
    std::vector<NavMeshObstacle*> obstacles; // baked obstacles; index i owns area 1 + i % 62
    std::vector<std::vector<dtPolyRef>> areaPolys;

    Impl() {
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(kBlockedFlag);
    }

    dtCrowdAgentParams Params(const NavMeshAgent& agent) const {
        dtCrowdAgentParams p{};
        p.radius = agent.radius > 0 ? agent.radius : settings.navAgentRadius;
        p.height = settings.navAgentHeight;
        p.maxAcceleration = std::max(0.0f, agent.acceleration);
        p.maxSpeed = agent.isStopped ? 0.0f : std::max(0.0f, agent.speed);
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    // Nearest open navmesh point, searching wider and wider boxes so that a target well off the
    // mesh still finds the closest ground.
    bool Nearest(Vector3 point, dtPolyRef* ref, float out[3]) const {
        static const float kExtents[][3] = {{1, 2, 1}, {4, 4, 4}, {16, 8, 16}, {48, 16, 48}};
        const float p[3] = {point.x, point.y, point.z};
        for (const auto& ext : kExtents) {
            *ref = 0;
            if (dtStatusSucceed(query->findNearestPoly(p, ext, &filter, ref, out)) && *ref)
                return true;
        }
        return false;
    }

    void Join(NavMeshAgent& agent) {
        if (!crowd || agent.m_crowdIndex >= 0)
            return;
        Vector3 pos = agent.transform().position();
        const float p[3] = {pos.x, pos.y, pos.z};
        dtCrowdAgentParams params = Params(agent);
        int idx = crowd->addAgent(p, &params);
        if (idx < 0)
            return;
        if (crowd->getAgent(idx)->state == DT_CROWDAGENT_STATE_INVALID) {
            crowd->removeAgent(idx); // not near the navmesh; try again next frame
            return;
        }
        agent.m_crowdIndex = idx;
        if (agent.m_hasDestination)
            Request(agent, agent.m_requested);
    }

    void Leave(NavMeshAgent& agent) {
        if (crowd && agent.m_crowdIndex >= 0)
            crowd->removeAgent(agent.m_crowdIndex);
        agent.m_crowdIndex = -1;
    }

    bool Request(NavMeshAgent& agent, Vector3 target) {
        agent.m_requested = target;
        if (!crowd || agent.m_crowdIndex < 0) {
            agent.m_destination = target;
            agent.m_hasDestination = true;
            return true;
        }
        dtPolyRef ref = 0;
        float nearest[3];
        if (!Nearest(target, &ref, nearest))
            return false;
        agent.m_destination = Vector3(nearest[0], nearest[1], nearest[2]);
        agent.m_destinationRef = ref;
        agent.m_hasDestination = true;
        agent.m_braking = false;
        crowd->requestMoveTarget(agent.m_crowdIndex, ref, nearest);
        return true;
    }

    void ApplyObstacleFlags() {
        if (!mesh)
            return;
        for (size_t a = 0; a < areaPolys.size(); ++a) {
            bool blocked = false;
            for (size_t i = a; i < obstacles.size(); i += kObstacleAreas)
                blocked = blocked || (obstacles[i] && obstacles[i]->isActiveAndEnabled() &&
                                      !obstacles[i]->isDestroyed());
            for (dtPolyRef ref : areaPolys[a])
                mesh->setPolyFlags(ref,
                                   static_cast<unsigned short>(kWalkFlag | (blocked ? kBlockedFlag : 0)));
        }
    }

    void ReplanAll() {
        for (NavMeshAgent* agent : agents)
            if (agent->m_crowdIndex >= 0 && agent->m_hasDestination && !agent->m_braking)
                Request(*agent, agent->m_requested);
    }

    // Stops an agent that has come within its stopping distance of the end of its path.
    void CheckStoppingDistance(NavMeshAgent& agent) {
        if (agent.stoppingDistance <= 0 || !agent.m_hasDestination || agent.m_braking)
            return;
        const dtCrowdAgent* ag = crowd->getAgent(agent.m_crowdIndex);
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0 ||
            !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
            return;
        float left = 0;
        const float* from = ag->npos;
        for (int i = 0; i < ag->ncorners; ++i) {
            const float* c = &ag->cornerVerts[3 * i];
            left += dtVdist2D(from, c);
            from = c;
        }
        if (left <= agent.stoppingDistance) {
            crowd->resetMoveTarget(agent.m_crowdIndex);
            agent.m_braking = true;
        }
    }
};

NavigationWorld::NavigationWorld() : m_impl(std::make_unique<Impl>()) {}
NavigationWorld::~NavigationWorld() = default;

NavigationWorld* NavigationWorld::Current() {
    World* w = World::CurrentOrNull();
    return w ? w->GetModule<NavigationWorld>() : nullptr;
}

bool NavigationWorld::hasNavMesh() const {
    return m_impl->mesh != nullptr;
}

Status NavigationWorld::Bake() {
    return Bake(World::Current());
}

Status NavigationWorld::Bake(World& world) {
    Impl& m = *m_impl;
    m.settings = world.settings() ? *world.settings() : ProjectSettings{};
    NavMeshBakeInput in;
    in.agentRadius = m.settings.navAgentRadius;
    in.agentHeight = m.settings.navAgentHeight;
    in.agentMaxClimb = m.settings.navAgentMaxClimb;

    std::vector<Vector3> verts;
    std::vector<int> tris;
    for (Collider* c : world.FindObjectsOfType<Collider>()) {
        if (!c->participates() || c->isTrigger || c->attachedRigidbody() ||
            c->GetComponentInParent<NavMeshAgent>())
            continue;
        size_t before = tris.size();
        c->AppendTriangles(verts, tris);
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
        NavMeshBakeInput::AreaBox box{{lo.x - r, lo.y - in.agentHeight * 0.5f, lo.z - r},
                                      {hi.x + r, hi.y + in.agentMaxClimb, hi.z + r},
                                      static_cast<unsigned char>(kFirstObstacleArea + i % kObstacleAreas)};
        in.areaBoxes.push_back(box);
    }

    for (NavMeshAgent* agent : m.agents)
        agent->m_crowdIndex = -1;
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    m.areaPolys.clear();

    Result<NavMeshBlob> blob = BakeNavMesh(in);
    if (!blob)
        return Error{blob.error()};
    m.mesh.reset(dtAllocNavMesh());
    if (!m.mesh || dtStatusFailed(m.mesh->init(blob->data, blob->size, DT_TILE_FREE_DATA))) {
        dtFree(blob->data);
        m.mesh.reset();
        return Error{"navmesh bake: Detour rejected the navmesh"};
    }
    m.query.reset(dtAllocNavMeshQuery());
    m.crowd.reset(dtAllocCrowd());
    float maxRadius = std::max(1.0f, in.agentRadius * 2.0f);
    if (!m.query || dtStatusFailed(m.query->init(m.mesh.get(), kMaxQueryNodes)) || !m.crowd ||
        !m.crowd->init(kMaxAgents, maxRadius, m.mesh.get())) {
        m.crowd.reset();
        m.query.reset();
        m.mesh.reset();
        return Error{"navmesh bake: could not set up the crowd"};
    }
    *m.crowd->getEditableFilter(0) = m.filter;

    // Remember which polygons each obstacle area produced, to switch them without a search.
    m.areaPolys.assign(std::min<size_t>(m.obstacles.size(), kObstacleAreas), {});
    const dtNavMesh& mesh = *m.mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header)
            continue;
        dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            int area = tile->polys[i].getArea();
            if (area >= kFirstObstacleArea &&
                area - kFirstObstacleArea < static_cast<int>(m.areaPolys.size()))
                m.areaPolys[static_cast<size_t>(area - kFirstObstacleArea)].push_back(
                    base | static_cast<dtPolyRef>(i));
        }
    }
    m.ApplyObstacleFlags();
    for (NavMeshAgent* agent : m.agents)
        m.Join(*agent);
    return Status::Ok();
}

bool NavigationWorld::SamplePosition(Vector3 point, float searchRadius, Vector3* nearest) const {
    if (!m_impl->query)
        return false;
    const float p[3] = {point.x, point.y, point.z};
    const float ext[3] = {searchRadius, searchRadius * 2.0f, searchRadius};
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(m_impl->query->findNearestPoly(p, ext, &m_impl->filter, &ref, out)) || !ref)
        return false;
    if (nearest)
        *nearest = Vector3(out[0], out[1], out[2]);
    return true;
}

bool NavigationWorld::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    const Impl& m = *m_impl;
    if (!m.query)
        return false;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!m.Nearest(from, &startRef, start) || !m.Nearest(to, &endRef, end))
        return false;
    constexpr int kMaxPolys = 256;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    if (dtStatusFailed(
            m.query->findPath(startRef, endRef, start, end, &m.filter, polys, &count, kMaxPolys)) ||
        count == 0)
        return false;
    float closest[3] = {end[0], end[1], end[2]};
    if (polys[count - 1] != endRef)
        m.query->closestPointOnPoly(polys[count - 1], end, closest, nullptr);
    float straight[kMaxPolys * 3];
    int n = 0;
    if (dtStatusFailed(m.query->findStraightPath(start, closest, polys, count, straight, nullptr, nullptr, &n,
                                                 kMaxPolys)))
        return false;
    for (int i = 0; i < n; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return !corners.empty();
}

void NavigationWorld::AfterUpdate(World& world, float dt) {
    Impl& m = *m_impl;
    if (!m.crowd || dt <= 0)
        return;
    for (NavMeshAgent* agent : m.agents) {
        m.Join(*agent);
        if (agent->m_crowdIndex < 0)
            continue;
        dtCrowdAgentParams params = m.Params(*agent);
        m.crowd->updateAgentParameters(agent->m_crowdIndex, &params);
        m.CheckStoppingDistance(*agent);
    }
    m.crowd->update(dt, nullptr);
    bool moved = false;
    for (NavMeshAgent* agent : m.agents) {
        if (agent->m_crowdIndex < 0)
            continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(agent->m_crowdIndex);
        Transform& t = agent->transform();
        Vector3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
        if (pos != t.position()) {
            t.SetPosition(pos);
            moved = true;
        }
        Vector3 flat(ag->vel[0], 0, ag->vel[2]);
        if (flat.sqrMagnitude() > 1e-4f && agent->angularSpeed > 0) {
            Vector3 e = t.eulerAngles();
            float yaw = Mathf::MoveTowardsAngle(e.y, Yaw(flat), agent->angularSpeed * dt);
            t.SetRotation(Quaternion::Euler(e.x, yaw, e.z));
            moved = true;
        }
    }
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
                o = nullptr;
                m_impl->ApplyObstacleFlags();
            }
}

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

void NavigationWorld::ResetDestination(NavMeshAgent& agent) {
    agent.m_hasDestination = false;
    agent.m_braking = false;
    if (m_impl->crowd && agent.m_crowdIndex >= 0)
        m_impl->crowd->resetMoveTarget(agent.m_crowdIndex);
}

bool NavigationWorld::Warp(NavMeshAgent& agent, Vector3 position) {
    Impl& m = *m_impl;
    if (!m.crowd) {
        agent.transform().SetPosition(position);
        return false;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    if (!m.Nearest(position, &ref, nearest))
        return false;
    m.Leave(agent);
    agent.transform().SetPosition(Vector3(nearest[0], nearest[1], nearest[2]));
    if (std::find(m.agents.begin(), m.agents.end(), &agent) != m.agents.end())
        m.Join(agent);
    if (PhysicsWorld* physics = agent.world().GetModule<PhysicsWorld>())
        physics->MarkDirty();
    return true;
}

Vector3 NavigationWorld::AgentVelocity(const NavMeshAgent& agent) const {
    if (!m_impl->crowd || agent.m_crowdIndex < 0)
        return Vector3::zero();
    const float* v = m_impl->crowd->getAgent(agent.m_crowdIndex)->vel;
    return Vector3(v[0], v[1], v[2]);
}

float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) const {
    Impl& m = *m_impl;
    if (!agent.m_hasDestination)
        return 0;
    if (!m.crowd || agent.m_crowdIndex < 0)
        return Vector3::Distance(agent.transform().position(), agent.m_destination);
    const dtCrowdAgent* ag = m.crowd->getAgent(agent.m_crowdIndex);
    dtPolyRef start = ag->corridor.getFirstPoly();
    const float end[3] = {agent.m_destination.x, agent.m_destination.y, agent.m_destination.z};
    dtPolyRef path[kMaxStraightPath];
    int npath = 0;
    if (!start ||
        dtStatusFailed(m.query->findPath(start, agent.m_destinationRef, ag->npos, end, &m.filter, path,
                                         &npath, kMaxStraightPath)) ||
        npath == 0)
        return dtVdist(ag->npos, end);
    float points[3 * kMaxStraightPath];
    int npoints = 0;
    m.query->findStraightPath(ag->npos, end, path, npath, points, nullptr, nullptr, &npoints,
                              kMaxStraightPath);
    float length = 0;
    for (int i = 1; i < npoints; ++i)
        length += dtVdist(&points[3 * (i - 1)], &points[3 * i]);
    // A partial path (the destination cannot be reached) still leaves the rest as the crow flies.
    if (npoints > 0)
        length += dtVdist(&points[3 * (npoints - 1)], end);
    return length;
}

void NavigationWorld::ObstacleSwitched(NavMeshObstacle&) {
    if (!m_impl->mesh)
        return;
    m_impl->ApplyObstacleFlags();
    m_impl->ReplanAll();
}

} // namespace hh
