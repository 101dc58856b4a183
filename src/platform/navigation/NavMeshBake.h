#pragma once

#include "platform/core/Result.h"

#include <vector>

namespace hh {

// What the navmesh is built from, in world space (metres, y up).
struct NavMeshBakeInput {
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<int> triangles;  // three vertex indices per triangle
    // Per triangle: true when agents may stand on it (if it is not too steep), false when it
    // only takes up space (walls, furniture).
    std::vector<bool> walkable;
    // Boxes whose walkable ground becomes polygons of their own area (1..62), so they can be
    // switched off and on after the bake.
    struct AreaBox {
        float min[3];
        float max[3];
        unsigned char area;
    };
    std::vector<AreaBox> areaBoxes;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
};

// A Detour navmesh tile, allocated with dtAlloc; whoever takes it frees it (or hands it to a
// dtNavMesh with DT_TILE_FREE_DATA).
struct NavMeshBlob {
    unsigned char* data = nullptr;
    int size = 0;
};

// Rasterises the input and builds one navmesh tile over its bounds. Fails when there is no
// walkable ground or a Recast step fails.
Result<NavMeshBlob> BakeNavMesh(const NavMeshBakeInput& input);

} // namespace hh
