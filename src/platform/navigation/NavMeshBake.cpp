/*
 * Turns triangles into a single Detour tile by running Recast's pipeline from start to end:
 * voxels, filters, erosion, obstacle areas, regions, contours, polygons and height detail. Each
 * step reads what the one before it wrote, so the order is fixed, and the first failure returns an
 * error naming its step. Sizes in cells come from NavMeshBakeConfig, while the tile itself stores
 * the agent's size in metres. Intermediate results are held by unique_ptr, so an early return
 * releases them.
 */
#include "platform/navigation/NavMeshBake.h"

#include "platform/navigation/NavMeshBakeConfig.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace hh {
namespace {

// Recast objects come from Recast's own allocator, so each kind has to go back through its
// matching free function and not through delete.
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

// The config header spells these ids out without including Recast, so a mismatch has to stop the
// build here.
static_assert(NavMeshBakeConfig::kWalkableArea == RC_WALKABLE_AREA &&
                  NavMeshBakeConfig::kNullArea == RC_NULL_AREA,
              "the shared area ids are Recast's");

constexpr int kMaxCellsPerSide = 2400;

Error Fail(const char* step) {
    return Error{std::string("navmesh bake: ") + step + " failed"};
}

} // namespace

Result<NavMeshBlob> BakeNavMesh(const NavMeshBakeInput& in) {
    const int nverts = static_cast<int>(in.vertices.size() / 3);
    const int ntris = static_cast<int>(in.triangles.size() / 3);
    // Must come before rcCalcBounds, which reads the first vertex without looking at the count.
    if (ntris == 0)
        return Error{"navmesh bake: no navigation geometry"};

    const NavMeshBakeConfig bake = NavMeshBakeConfig::For(in);
    rcConfig cfg{};
    cfg.cs = bake.cellSize;
    cfg.ch = bake.cellHeight;
    cfg.walkableSlopeAngle = NavMeshBakeConfig::kMaxSlopeDegrees;
    cfg.walkableHeight = bake.walkableHeight;
    cfg.walkableClimb = bake.walkableClimb;
    cfg.walkableRadius = bake.walkableRadius;
    cfg.maxEdgeLen = bake.maxEdgeLen;
    cfg.maxSimplificationError = bake.maxSimplificationError;
    cfg.minRegionArea = bake.minRegionArea;
    cfg.mergeRegionArea = bake.mergeRegionArea;
    cfg.maxVertsPerPoly = bake.maxVertsPerPoly;
    cfg.detailSampleDist = bake.detailSampleDist;
    cfg.detailSampleMaxError = bake.detailSampleMaxError;
    rcCalcBounds(in.vertices.data(), nverts, cfg.bmin, cfg.bmax);
    // The span test and the cell counts below mean nothing with an infinite or NaN bound.
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(cfg.bmin[axis]) || !std::isfinite(cfg.bmax[axis]))
            return Error{"navmesh bake: the navigation geometry has no finite bounds"};
    // The heightfield costs memory and time by its area: a few hundred metres a side is the most
    // a level can ask for (a level is under a hundred).
    const float span = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // Checked before the grid is sized and allocated. An agent radius of 0.5 gives 0.25 m cells,
    // so the limit is 2400 * 0.25 = 600 m on the longer horizontal side.
    if (span / cfg.cs > static_cast<float>(kMaxCellsPerSide))
        return Error{"navmesh bake: the navigation geometry is " + std::to_string(static_cast<long>(span)) +
                     " m across (at most " + std::to_string(static_cast<long>(kMaxCellsPerSide * cfg.cs)) +
                     " m)"};
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // `false` turns Recast's logging and timers off.
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("heightfield");
    // Triangles with the null area are rasterised too: they block the space they fill without
    // offering ground to stand on.
    const std::vector<unsigned char> areas = NavMeshBakeConfig::Areas(in);
    if (!rcRasterizeTriangles(&ctx, in.vertices.data(), nverts, in.triangles.data(), areas.data(), ntris,
                              *solid, cfg.walkableClimb))
        return Fail("rasterise");
    // Makes a blocked span walkable when it rises no more than walkableClimb above walkable
    // ground, so low kerbs do not cut the floor. The ledge filter has to follow, because this pass
    // could turn spans it had rejected walkable again.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("compact heightfield");
    // The compact field holds what the later steps need, so the voxels can be released before more
    // memory is taken.
    solid.reset();
    // Pulls the ground back from walls and edges by the agent radius, so that a path may follow a
    // polygon's border with the agent's centre.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return Fail("erode");
    // Marked before the regions are built, because a region does not mix area ids: each box thus
    // ends up as polygons of its own, which can be switched by area. Null cells stay null, and
    // where boxes overlap the later one takes the cells.
    for (const auto& box : in.areaBoxes)
        rcMarkBoxArea(&ctx, box.min, box.max, box.area, *chf);
    if (!rcBuildDistanceField(&ctx, *chf))
        return Fail("distance field");
    // Needs the distance field from the step above. With 0.25 m cells, isolated regions below 64
    // cells (4 m²) are dropped, and those below 400 cells (25 m²) are merged into a neighbour
    // where possible.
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

    // The params only point into pmesh and dmesh. dtCreateNavMeshData copies everything into one
    // buffer, so both meshes may be freed on return.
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
    // Detour takes these three in metres, not in the cell counts used for cfg.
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
