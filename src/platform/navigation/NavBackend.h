#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/navigation/NavMeshBake.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace hh {

// The navmesh, its queries and its crowd of agents: Detour on the desktop, the page's navigation
// module in the browser. The navigation world does all the bookkeeping over it, so both builds
// step agents, follow paths and switch obstacles alike. Polygon refs are 32-bit, 0 meaning none;
// points are world-space metres (x, y, z); agent indices are crowd slots.
class NavBackend {
public:
    static constexpr unsigned short kWalkFlag = 1;
    static constexpr unsigned short kBlockedFlag = 2;
    // Areas 1..62 belong to obstacles (63 is Recast's plain walkable area); beyond 62 obstacles
    // share areas, and a shared area is blocked while any of its obstacles is enabled.
    static constexpr int kFirstObstacleArea = 1;
    static constexpr int kObstacleAreas = 62;
    static constexpr int kMaxAgents = 256;
    static constexpr int kMaxQueryNodes = 4096;
    static constexpr int kMaxPath = 256; // polygons of a path, and corners of its straightened form

    struct AgentParams {
        float radius = 0;          // metres
        float height = 0;          // metres
        float maxAcceleration = 0; // m/s²
        float maxSpeed = 0;        // m/s
    };

    NavBackend();
    ~NavBackend();
    NavBackend(const NavBackend&) = delete;
    NavBackend& operator=(const NavBackend&) = delete;

    // Bakes `in` and sets up the query and the crowd; replaces any earlier navmesh. Every
    // polygon starts walkable; the area boxes' polygons are switched with SetAreaFlags.
    Status Build(const NavMeshBakeInput& in);
    void Clear();
    bool ready() const;
    // How many obstacle areas the navmesh has (1..areaCount()).
    int areaCount() const;
    void SetAreaFlags(int area, unsigned short flags);

    // The open polygon nearest `p` within the box of `halfExtents`; its point goes to `out`.
    std::uint32_t Nearest(const float p[3], const float halfExtents[3], float out[3]) const;
    // The corners of the straightened path between two navmesh points, three floats each, into
    // `out`; how many (0: none). `clampEnd` pulls the end onto the last polygon reached when the
    // path stops short.
    int Path(std::uint32_t startRef, const float start[3], std::uint32_t endRef, const float end[3],
             bool clampEnd, std::vector<float>& out) const;

    // The agent's crowd slot, or -1 when `position` is not near the navmesh.
    int AddAgent(Vector3 position, const AgentParams& params);
    void RemoveAgent(int index);
    void SetAgentParams(int index, const AgentParams& params);
    void MoveTarget(int index, std::uint32_t ref, const float target[3]);
    void ResetTarget(int index);
    // Moves the crowd by `dt` seconds.
    void Update(float dt);
    struct AgentState {
        Vector3 position;
        Vector3 velocity; // m/s
    };
    AgentState State(int index) const;
    // The polygon the agent stands on; 0 when none.
    std::uint32_t AgentPoly(int index) const;
    // Metres along the agent's next corners, when they reach the end of its path; else -1.
    float CornerDistance(int index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace hh
