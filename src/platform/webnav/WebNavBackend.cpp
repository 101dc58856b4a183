// The navigation backend of the browser build: the navmesh, its queries and the crowd live in the
// page's navigation module (the same Recast/Detour code compiled to WebAssembly of its own),
// reached through NavBackend. The bake settings are the desktop build's, so both plan the same
// paths.
#include "platform/navigation/NavBackend.h"
#include "platform/navigation/NavMeshBakeConfig.h"
#include "platform/webnav/NavBridge.h"

#include <algorithm>
#include <string>

namespace hh {
namespace {

// The index is the step's code, with entry 0 as a filler: 3 gives "compact heightfield". A code
// outside 1 to 9 gives an empty string.
const char* BakeStep(int code) {
    static const char* steps[] = {
        "",        "heightfield", "rasterise",    "compact heightfield", "erode", "distance field",
        "regions", "contours",    "polygon mesh", "detail mesh"};
    return code >= 1 && code <= 9 ? steps[code] : "";
}

// The page's module takes these four floats by position, for a new agent and for changed
// parameters alike, so the order here is part of the bridge's contract.
void Pack(const NavBackend::AgentParams& p, float out[4]) {
    out[0] = p.radius;
    out[1] = p.height;
    out[2] = p.maxAcceleration;
    out[3] = p.maxSpeed;
}

} // namespace

struct NavBackend::Impl {
    int handle = 0; // 0: no navmesh
    int areaCount = 0;
};

NavBackend::NavBackend() : m_impl(std::make_unique<Impl>()) {}
NavBackend::~NavBackend() {
    Clear();
}

// Zeroing the handle after the free keeps a second call, such as the destructor's after an
// explicit Clear, from freeing the same navmesh twice. Agent indices handed out earlier belonged
// to the freed crowd.
void NavBackend::Clear() {
    if (m_impl->handle)
        hhnav_free(m_impl->handle);
    m_impl->handle = 0;
    m_impl->areaCount = 0;
}

bool NavBackend::ready() const {
    return m_impl->handle != 0;
}

int NavBackend::areaCount() const {
    return m_impl->areaCount;
}

Status NavBackend::Build(const NavMeshBakeInput& in) {
    // Dropping the old navmesh first means that a failed build leaves ready() false rather than an
    // outdated mesh in use.
    Clear();
    const int ntris = static_cast<int>(in.triangles.size() / 3);
    if (ntris == 0)
        return Error{"navmesh bake: no navigation geometry"};
    const std::vector<unsigned char> areas = NavMeshBakeConfig::Areas(in);
    std::vector<float> boxes;
    // Seven floats a box: minimum corner, maximum corner, area number. The bridge takes the number
    // of boxes, not of floats, so two boxes are 14 floats and a count of 2.
    boxes.reserve(in.areaBoxes.size() * 7);
    for (const NavMeshBakeInput::AreaBox& b : in.areaBoxes) {
        boxes.insert(boxes.end(), b.min, b.min + 3);
        boxes.insert(boxes.end(), b.max, b.max + 3);
        boxes.push_back(static_cast<float>(b.area));
    }
    const NavMeshBakeConfig c = NavMeshBakeConfig::For(in);
    // The 19 settings travel as floats and are told apart by position, so an entry can't be moved
    // or inserted on this side alone. The last but one is twice the agent radius, at least 1: a
    // radius of 0.4 gives 1, 0.8 gives 1.6.
    const float config[19] = {c.cellSize,
                              c.cellHeight,
                              NavMeshBakeConfig::kMaxSlopeDegrees,
                              static_cast<float>(c.walkableHeight),
                              static_cast<float>(c.walkableClimb),
                              static_cast<float>(c.walkableRadius),
                              static_cast<float>(c.maxEdgeLen),
                              c.maxSimplificationError,
                              static_cast<float>(c.minRegionArea),
                              static_cast<float>(c.mergeRegionArea),
                              static_cast<float>(c.maxVertsPerPoly),
                              c.detailSampleDist,
                              c.detailSampleMaxError,
                              in.agentHeight,
                              in.agentRadius,
                              in.agentMaxClimb,
                              kMaxAgents,
                              std::max(1.0f, in.agentRadius * 2.0f),
                              kMaxQueryNodes};
    int h = hhnav_bake(in.vertices.data(), static_cast<int>(in.vertices.size() / 3), in.triangles.data(),
                       ntris, areas.data(), boxes.data(), static_cast<int>(in.areaBoxes.size()), config);
    // A positive result is a handle; anything else is an error code with its sign turned, so -6
    // becomes "navmesh bake: regions failed" and -10 reports no walkable ground.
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
    m_impl->handle = h;
    m_impl->areaCount = static_cast<int>(std::min<size_t>(in.areaBoxes.size(), kObstacleAreas));
    return Status::Ok();
}

void NavBackend::SetAreaFlags(int area, unsigned short flags) {
    if (m_impl->handle)
        hhnav_set_area_flags(m_impl->handle, area, flags);
}

std::uint32_t NavBackend::Nearest(const float p[3], const float halfExtents[3], float out[3]) const {
    // Without a navmesh the result is 0 and out is left unwritten.
    return m_impl->handle ? hhnav_nearest(m_impl->handle, p, halfExtents, out) : 0;
}

int NavBackend::Path(std::uint32_t startRef, const float start[3], std::uint32_t endRef, const float end[3],
                     bool clampEnd, std::vector<float>& out) const {
    // Room for the longest path, three floats a corner, so the module can write straight into the
    // vector; it is then cut to the n corners found, or emptied when there is no navmesh.
    out.resize(3 * kMaxPath);
    int n = m_impl->handle ? hhnav_path(m_impl->handle, startRef, start, endRef, end, clampEnd ? 1 : 0,
                                        out.data(), kMaxPath)
                           : 0;
    out.resize(3 * static_cast<size_t>(n));
    return n;
}

int NavBackend::AddAgent(Vector3 position, const AgentParams& params) {
    if (!m_impl->handle)
        return -1;
    const float p[3] = {position.x, position.y, position.z};
    float packed[4];
    Pack(params, packed);
    return hhnav_add_agent(m_impl->handle, p, packed);
}

void NavBackend::RemoveAgent(int index) {
    if (m_impl->handle)
        hhnav_remove_agent(m_impl->handle, index);
}

// Needs a navmesh: the handle goes through unchecked here, as in MoveTarget, Update, State,
// AgentPoly and CornerDistance.
void NavBackend::SetAgentParams(int index, const AgentParams& params) {
    float packed[4];
    Pack(params, packed);
    hhnav_agent_params(m_impl->handle, index, packed);
}

void NavBackend::MoveTarget(int index, std::uint32_t ref, const float target[3]) {
    hhnav_move_target(m_impl->handle, index, ref, target);
}

void NavBackend::ResetTarget(int index) {
    if (m_impl->handle)
        hhnav_reset_target(m_impl->handle, index);
}

void NavBackend::Update(float dt) {
    hhnav_update(m_impl->handle, dt);
}

NavBackend::AgentState NavBackend::State(int index) const {
    // The module fills in the position (x, y, z), then the velocity.
    float s[6];
    hhnav_agent_state(m_impl->handle, index, s);
    return {Vector3(s[0], s[1], s[2]), Vector3(s[3], s[4], s[5])};
}

std::uint32_t NavBackend::AgentPoly(int index) const {
    // The polygon under the agent: its corridor's first, as the crowd keeps it.
    float s[6];
    hhnav_agent_state(m_impl->handle, index, s);
    // Half extents, so the search box is 2 x 4 x 2 around the agent. The query takes its position
    // from the start of s; the snapped point is not used.
    const float ext[3] = {1, 2, 1};
    float snapped[3];
    return hhnav_nearest(m_impl->handle, s, ext, snapped);
}

float NavBackend::CornerDistance(int index) const {
    return hhnav_corner_distance(m_impl->handle, index);
}

} // namespace hh
