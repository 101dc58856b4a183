/*
 * Derives the bake's cell sizes and limits from the agent's size, and decides for each input
 * triangle whether it counts as ground.
 */
#include "platform/navigation/NavMeshBakeConfig.h"

#include <algorithm>
#include <cmath>

namespace hh {

NavMeshBakeConfig NavMeshBakeConfig::For(const NavMeshBakeInput& in) {
    NavMeshBakeConfig c;
    // Half the agent radius per cell keeps doorways one agent wide open while a 100 m level
    // stays near 400 x 400 cells.
    c.cellSize = std::max(0.1f, in.agentRadius * 0.5f);
    c.cellHeight = 0.1f;
    // Headroom and radius round up and climb rounds down, so rounding errs towards keeping agents
    // out. With the default agent this gives 20 cells of headroom, 4 of climb and 2 of radius.
    c.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / c.cellHeight));
    c.walkableClimb = static_cast<int>(std::floor(in.agentMaxClimb / c.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / c.cellSize));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cellSize);
    c.detailSampleDist = c.cellSize * 6.0f;
    c.detailSampleMaxError = c.cellHeight;
    return c;
}

std::vector<unsigned char> NavMeshBakeConfig::Areas(const NavMeshBakeInput& in) {
    // The y part of a unit normal is the cosine of the slope: a 30° ramp gives 0.87 and passes the
    // limit of about 0.71, a 60° one gives 0.5 and fails.
    const float minNormalY = std::cos(kMaxSlopeDegrees / 180.0f * 3.14159265f);
    const size_t count = in.triangles.size() / 3;
    std::vector<unsigned char> areas(count, kNullArea);
    for (size_t t = 0; t < count; ++t) {
        if (!in.walkable[t])
            continue;
        const float* a = &in.vertices[3 * static_cast<size_t>(in.triangles[3 * t])];
        const float* b = &in.vertices[3 * static_cast<size_t>(in.triangles[3 * t + 1])];
        const float* c = &in.vertices[3 * static_cast<size_t>(in.triangles[3 * t + 2])];
        float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                      e0[0] * e1[1] - e0[1] * e1[0]};
        float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Zero-area triangles have no normal and stay null. So do triangles wound to face
        // downwards, whose n[1] is negative.
        if (len > 0 && n[1] / len > minNormalY)
            areas[t] = kWalkableArea;
    }
    return areas;
}

} // namespace hh
