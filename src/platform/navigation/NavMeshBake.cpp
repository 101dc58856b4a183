#include "platform/navigation/NavMeshBake.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace hh {
namespace {

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

constexpr float kMaxSlopeDegrees = 45.0f;

constexpr int kMaxCellsPerSide = 2400;

Error Fail(const char* step) {
    return Error{std::string("navmesh bake: ") + step + " failed"};
}

// Recast's own walkable test, restricted to the triangles that are ground.
void MarkAreas(const NavMeshBakeInput& in, std::vector<unsigned char>& areas) {
    const float minNormalY = std::cos(kMaxSlopeDegrees / 180.0f * 3.14159265f);
    size_t count = in.triangles.size() / 3;
    areas.assign(count, RC_NULL_AREA);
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
        if (len > 0 && n[1] / len > minNormalY)
            areas[t] = RC_WALKABLE_AREA;
    }
}

} // namespace

Result<NavMeshBlob> BakeNavMesh(const NavMeshBakeInput& in) {
    const int nverts = static_cast<int>(in.vertices.size() / 3);
    const int ntris = static_cast<int>(in.triangles.size() / 3);
    if (ntris == 0)
        return Error{"navmesh bake: no navigation geometry"};

    // Half the agent radius per cell keeps doorways one agent wide open while a 100 m level
    // stays near 400 x 400 cells.
    rcConfig cfg{};
    cfg.cs = std::max(0.1f, in.agentRadius * 0.5f);
    cfg.ch = 0.1f;
    cfg.walkableSlopeAngle = kMaxSlopeDegrees;
    cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(in.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(in.vertices.data(), nverts, cfg.bmin, cfg.bmax);
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(cfg.bmin[axis]) || !std::isfinite(cfg.bmax[axis]))
            return Error{"navmesh bake: the navigation geometry has no finite bounds"};
    // The heightfield costs memory and time by its area: a few hundred metres a side is the most
    // a level can ask for (a level is under a hundred).
    const float span = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    if (span / cfg.cs > static_cast<float>(kMaxCellsPerSide))
        return Error{"navmesh bake: the navigation geometry is " + std::to_string(static_cast<long>(span)) +
                     " m across (at most " + std::to_string(static_cast<long>(kMaxCellsPerSide * cfg.cs)) +
                     " m)"};
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("heightfield");
    std::vector<unsigned char> areas;
    MarkAreas(in, areas);
    if (!rcRasterizeTriangles(&ctx, in.vertices.data(), nverts, in.triangles.data(), areas.data(), ntris,
                              *solid, cfg.walkableClimb))
        return Fail("rasterise");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("compact heightfield");
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return Fail("erode");
    for (const auto& box : in.areaBoxes)
        rcMarkBoxArea(&ctx, box.min, box.max, box.area, *chf);
    if (!rcBuildDistanceField(&ctx, *chf))
        return Fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("regions");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail("contours");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return Fail("polygon mesh");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail("detail mesh");
    if (pmesh->npolys == 0)
        return Error{"navmesh bake: no walkable ground"};

    // Every polygon is walkable; the navigation world raises the blocked flag per obstacle area.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = 1;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = in.agentHeight;
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = in.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    NavMeshBlob blob;
    if (!dtCreateNavMeshData(&params, &blob.data, &blob.size))
        return Fail("Detour data");
    return blob;
}

} // namespace hh
