#pragma once

#include "platform/navigation/NavMeshBake.h"

#include <vector>

namespace hh {

// The Recast settings of a bake, from the agent's size. The desktop bake and the page's
// navigation module both take them from here, so both builds cut the same navmesh.
struct NavMeshBakeConfig {
    static constexpr float kMaxSlopeDegrees = 45.0f;
    static constexpr unsigned char kWalkableArea = 63; // Recast's plain walkable area
    static constexpr unsigned char kNullArea = 0;

    float cellSize = 0;     // metres, horizontal
    float cellHeight = 0;   // metres, vertical
    int walkableHeight = 0; // cells: headroom an agent needs
    int walkableClimb = 0;  // cells: the highest step an agent takes
    int walkableRadius = 0; // cells: how far the ground is eroded from walls
    int maxEdgeLen = 0;     // cells
    float maxSimplificationError = 1.3f;
    int minRegionArea = 8 * 8;
    int mergeRegionArea = 20 * 20;
    int maxVertsPerPoly = 6;
    float detailSampleDist = 0;
    float detailSampleMaxError = 0;

    static NavMeshBakeConfig For(const NavMeshBakeInput& in);
    // Per triangle: the walkable area for ground no steeper than kMaxSlopeDegrees (Recast's own
    // test), the null area for everything that only takes up space.
    static std::vector<unsigned char> Areas(const NavMeshBakeInput& in);
};

} // namespace hh
