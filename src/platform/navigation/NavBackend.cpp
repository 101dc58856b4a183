/*
 * Keeps a Detour navmesh together with the query object and the crowd that work on it. Build bakes
 * the mesh, creates the other two on top of it and lists the polygons of each obstacle area, so
 * that SetAreaFlags can open or close an area in place. Nearest and Path answer questions about
 * the mesh, while the agent methods drive the crowd. Before a successful Build, queries and
 * AddAgent report nothing found, but SetAgentParams, MoveTarget, Update and the methods that read
 * an agent use the crowd unchecked and need ready() to be true.
 */
#include "platform/navigation/NavBackend.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <type_traits>

namespace hh {
namespace {

// Detour can be built with 64-bit refs, which would lose their upper half in this class's
// interface.
static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "NavMeshAgent keeps polygon refs as 32-bit values");

// Detour creates its objects with its own allocator, so each needs the matching free function
// instead of delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

} // namespace

// The mesh is declared first and therefore destroyed last, because the query and the crowd hold
// pointers to it.
struct NavBackend::Impl {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    // The refs belong to the current mesh, so Clear drops them along with it.
    std::vector<std::vector<dtPolyRef>> areaPolys; // per obstacle area, its polygons

    Impl() {
        // A polygon is open when it has the walk flag and lacks the blocked flag; with both set it
        // counts as closed.
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(kBlockedFlag);
    }

    static dtCrowdAgentParams Params(const AgentParams& a) {
        dtCrowdAgentParams p{};
        p.radius = a.radius;
        p.height = a.height;
        p.maxAcceleration = a.maxAcceleration;
        p.maxSpeed = a.maxSpeed;
        // Both ranges grow with the agent: a radius of 0.5 gives 6 m for neighbours and 15 m for
        // shortening the path.
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        // Slot 0 is the crowd filter that Build overwrites with this class's own, so agents and
        // queries agree on what is open.
        p.queryFilterType = 0;
        return p;
    }
};

NavBackend::NavBackend() : m_impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
NavBackend::~NavBackend() = default;

void NavBackend::Clear() {
    // The users of the mesh go before the mesh itself.
    m_impl->crowd.reset();
    m_impl->query.reset();
    m_impl->mesh.reset();
    m_impl->areaPolys.clear();
}

bool NavBackend::ready() const {
    // The crowd is created last and removed on failure, so its presence means the mesh and the
    // query are there too.
    return m_impl->crowd != nullptr;
}

int NavBackend::areaCount() const {
    return static_cast<int>(m_impl->areaPolys.size());
}

Status NavBackend::Build(const NavMeshBakeInput& in) {
    Impl& m = *m_impl;
    // The old mesh goes first, so a failed bake leaves the backend empty and not on outdated data.
    Clear();
    Result<NavMeshBlob> blob = BakeNavMesh(in);
    if (!blob)
        return Error{blob.error()};
    m.mesh.reset(dtAllocNavMesh());
    if (!m.mesh || dtStatusFailed(m.mesh->init(blob->data, blob->size, DT_TILE_FREE_DATA))) {
        // DT_TILE_FREE_DATA hands the data to the mesh only when init succeeds; after a failure it
        // still has to be freed here.
        dtFree(blob->data);
        m.mesh.reset();
        return Error{"navmesh bake: Detour rejected the navmesh"};
    }
    m.query.reset(dtAllocNavMeshQuery());
    m.crowd.reset(dtAllocCrowd());
    // The largest agent radius the crowd is set up for: an agentRadius of 0.8 gives 1.6, while 0.3
    // gives the minimum of 1.
    float maxRadius = std::max(1.0f, in.agentRadius * 2.0f);
    if (!m.query || dtStatusFailed(m.query->init(m.mesh.get(), kMaxQueryNodes)) || !m.crowd ||
        !m.crowd->init(kMaxAgents, maxRadius, m.mesh.get())) {
        Clear();
        return Error{"navmesh bake: could not set up the crowd"};
    }
    *m.crowd->getEditableFilter(0) = m.filter;

    // Remember which polygons each obstacle area produced, to switch them without a search.
    m.areaPolys.assign(std::min<size_t>(in.areaBoxes.size(), kObstacleAreas), {});
    const dtNavMesh& mesh = *m.mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // getMaxTiles counts slots, and a slot without a tile has no header.
        if (!tile || !tile->header)
            continue;
        // A polygon's ref is its tile's base with the polygon's index in the low bits, hence the
        // OR below.
        dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            int area = tile->polys[i].getArea();
            // Area 5 goes to list 4. Plain walkable ground, area 63, would be index 62 and falls
            // outside even a full set of 62 lists.
            if (area >= kFirstObstacleArea &&
                area - kFirstObstacleArea < static_cast<int>(m.areaPolys.size()))
                m.areaPolys[static_cast<size_t>(area - kFirstObstacleArea)].push_back(
                    base | static_cast<dtPolyRef>(i));
        }
    }
    return Status::Ok();
}

void NavBackend::SetAreaFlags(int area, unsigned short flags) {
    const int a = area - kFirstObstacleArea;
    if (!m_impl->mesh || a < 0 || a >= areaCount())
        return;
    // setPolyFlags replaces the flags instead of adding to them, so the caller passes the complete
    // set. Query and crowd share this mesh and see the change without a rebuild.
    for (dtPolyRef ref : m_impl->areaPolys[static_cast<size_t>(a)])
        m_impl->mesh->setPolyFlags(ref, flags);
}

std::uint32_t NavBackend::Nearest(const float p[3], const float halfExtents[3], float out[3]) const {
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no open polygon, leaving ref at 0; `out` is
    // meaningful only when the ref is not 0.
    if (!m_impl->query ||
        dtStatusFailed(m_impl->query->findNearestPoly(p, halfExtents, &m_impl->filter, &ref, out)))
        return 0;
    return ref;
}

// Works in two stages: a search for the chain of polygons, then a straightening of that chain into
// corners.
int NavBackend::Path(std::uint32_t startRef, const float start[3], std::uint32_t endRef, const float end[3],
                     bool clampEnd, std::vector<float>& out) const {
    out.clear();
    const Impl& m = *m_impl;
    if (!m.query)
        return 0;
    dtPolyRef polys[kMaxPath];
    int count = 0;
    if (dtStatusFailed(m.query->findPath(startRef, endRef, start, end, &m.filter, polys, &count, kMaxPath)) ||
        count == 0)
        return 0;
    float closest[3] = {end[0], end[1], end[2]};
    // An unreachable goal still gives a path, to the polygon nearest to it, so a last polygon
    // other than endRef marks a path that stops short.
    if (clampEnd && polys[count - 1] != endRef)
        m.query->closestPointOnPoly(polys[count - 1], end, closest, nullptr);
    // Detour writes into a plain array, so the vector is first given room for the longest result
    // and then cut to size: 3 corners leave 9 floats.
    out.resize(3 * kMaxPath);
    int n = 0;
    if (dtStatusFailed(m.query->findStraightPath(start, closest, polys, count, out.data(), nullptr, nullptr,
                                                 &n, kMaxPath)))
        n = 0;
    out.resize(3 * static_cast<size_t>(n));
    return n;
}

int NavBackend::AddAgent(Vector3 position, const AgentParams& params) {
    if (!m_impl->crowd)
        return -1;
    const float p[3] = {position.x, position.y, position.z};
    dtCrowdAgentParams dp = Impl::Params(params);
    int idx = m_impl->crowd->addAgent(p, &dp);
    // Detour occupies a slot even when it finds no polygon under the agent, so the slot must be
    // given back or it would stay taken. A full crowd yields a negative index from addAgent.
    if (idx >= 0 && m_impl->crowd->getAgent(idx)->state == DT_CROWDAGENT_STATE_INVALID) {
        m_impl->crowd->removeAgent(idx); // not near the navmesh
        return -1;
    }
    return idx;
}

void NavBackend::RemoveAgent(int index) {
    if (m_impl->crowd)
        m_impl->crowd->removeAgent(index);
}

void NavBackend::SetAgentParams(int index, const AgentParams& params) {
    // The whole set is rebuilt, so the ranges derived from the radius follow a new radius.
    dtCrowdAgentParams dp = Impl::Params(params);
    m_impl->crowd->updateAgentParameters(index, &dp);
}

void NavBackend::MoveTarget(int index, std::uint32_t ref, const float target[3]) {
    // The ref must be the polygon that holds the target, such as Nearest returns. Detour refuses a
    // ref of 0, and that answer is not passed on.
    m_impl->crowd->requestMoveTarget(index, ref, target);
}

void NavBackend::ResetTarget(int index) {
    if (m_impl->crowd)
        m_impl->crowd->resetMoveTarget(index);
}

void NavBackend::Update(float dt) {
    m_impl->crowd->update(dt, nullptr);
}

NavBackend::AgentState NavBackend::State(int index) const {
    // The index must be one that AddAgent returned, as getAgent gives null for a number out of
    // range.
    const dtCrowdAgent* ag = m_impl->crowd->getAgent(index);
    return {Vector3(ag->npos[0], ag->npos[1], ag->npos[2]), Vector3(ag->vel[0], ag->vel[1], ag->vel[2])};
}

std::uint32_t NavBackend::AgentPoly(int index) const {
    return m_impl->crowd->getAgent(index)->corridor.getFirstPoly();
}

float NavBackend::CornerDistance(int index) const {
    const dtCrowdAgent* ag = m_impl->crowd->getAgent(index);
    // Detour looks only a few corners ahead, so their sum is the remaining distance only if the
    // last one is flagged as the path's end.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0 ||
        !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        return -1;
    float left = 0;
    const float* from = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        const float* c = &ag->cornerVerts[3 * i];
        // Measured on the ground plane, ignoring height: from (0,0,0) by way of (3,0,0) to (3,0,4)
        // is 3 + 4 = 7.
        left += dtVdist2D(from, c);
        from = c;
    }
    return left;
}

} // namespace hh
