// Navigation for the browser build: Recast, Detour and DetourCrowd run in their own WebAssembly
// module (the page loads it before the game starts, as Module.hhRecast). These functions are what
// the game's navigation world calls; positions cross as float arrays in the game's memory.
// Handles are small integers; one navmesh (with its query and crowd) per handle.

var HHNavLibrary = {
  $HHNav: {
    worlds: {},
    next: 1,
    api: null,
    lib: function () {
      if (!HHNav.api) {
        var R = Module['hhRecast'];
        if (!R) throw new Error('the navigation module was not loaded');
        HHNav.api = {
          R: R,
          rc: new R.Recast(),
          dt: new R.Detour(),
          builder: new R.DetourNavMeshBuilder(),
          ref: new R.UnsignedIntRef(),
          vec: new R.Vec3(),
          over: new R.BoolRef(),
          count: new R.IntRef(),
        };
      }
      return HHNav.api;
    },
    // A copy of `n` values from our heap into a new array of the navigation module's.
    copyIn: function (R, Type, heap, ptr, n) {
      var a = new R[Type]();
      a.resize(n);
      var dst = Type === 'FloatArray' ? R.HEAPF32 : Type === 'IntArray' ? R.HEAP32 : R.HEAPU8;
      var shift = Type === 'UnsignedCharArray' ? 0 : 2;
      dst.set(heap.subarray(ptr >> shift, (ptr >> shift) + n), a.getDataPointer() >> shift);
      return a;
    },
    v3: function (ptr) {
      var i = ptr >> 2;
      return [HEAPF32[i], HEAPF32[i + 1], HEAPF32[i + 2]];
    },
  },

  // cfg: cs, ch, slope, walkableHeight, walkableClimb, walkableRadius, maxEdgeLen, maxError,
  // minRegion, mergeRegion, vertsPerPoly, detailDist, detailError, agentHeight, agentRadius,
  // agentClimb, maxAgents, maxAgentRadius, queryNodes. Boxes: min xyz, max xyz, area.
  // Returns a handle, or minus the number of the step that failed.
  hhnav_bake__deps: ['$HHNav'],
  hhnav_bake: function (vertsPtr, nverts, trisPtr, ntris, areasPtr, boxesPtr, nboxes, cfgPtr) {
    var L = HHNav.lib(), R = L.R, rc = L.rc;
    var c = [];
    for (var k = 0; k < 19; ++k) c.push(HEAPF32[(cfgPtr >> 2) + k]);
    var cs = c[0], ch = c[1];
    var verts = HHNav.copyIn(R, 'FloatArray', HEAPF32, vertsPtr, nverts * 3);
    var tris = HHNav.copyIn(R, 'IntArray', HEAP32, trisPtr, ntris * 3);
    var areas = HHNav.copyIn(R, 'UnsignedCharArray', HEAPU8, areasPtr, ntris);
    var ctx = new R.rcContext();
    var made = [];
    var done = function (code) {
      made.forEach(function (m) { m[0](m[1]); });
      [verts, tris, areas, ctx].forEach(function (o) { R.destroy(o); });
      return code;
    };
    var b = rc.calcBounds(verts, nverts);
    var bmin = [b.get_bmin(0), b.get_bmin(1), b.get_bmin(2)];
    var bmax = [b.get_bmax(0), b.get_bmax(1), b.get_bmax(2)];
    var grid = rc.calcGridSize(bmin, bmax, cs);
    var hf = rc.allocHeightfield();
    made.push([function (o) { if (o) rc.freeHeightfield(o); }, hf]);
    if (!rc.createHeightfield(ctx, hf, grid.get_width(), grid.get_height(), bmin, bmax, cs, ch)) return done(-1);
    if (!rc.rasterizeTriangles(ctx, verts, nverts, tris, areas, ntris, hf, c[4])) return done(-2);
    rc.filterLowHangingWalkableObstacles(ctx, c[4], hf);
    rc.filterLedgeSpans(ctx, c[3], c[4], hf);
    rc.filterWalkableLowHeightSpans(ctx, c[3], hf);
    var chf = rc.allocCompactHeightfield();
    made.push([function (o) { rc.freeCompactHeightfield(o); }, chf]);
    if (!rc.buildCompactHeightfield(ctx, c[3], c[4], hf, chf)) return done(-3);
    if (!rc.erodeWalkableArea(ctx, c[5], chf)) return done(-4);
    for (var i = 0; i < nboxes; ++i) {
      var p = (boxesPtr >> 2) + i * 7;
      rc.markBoxArea(ctx, [HEAPF32[p], HEAPF32[p + 1], HEAPF32[p + 2]],
                     [HEAPF32[p + 3], HEAPF32[p + 4], HEAPF32[p + 5]], HEAPF32[p + 6], chf);
    }
    if (!rc.buildDistanceField(ctx, chf)) return done(-5);
    if (!rc.buildRegions(ctx, chf, 0, c[8], c[9])) return done(-6);
    var cset = rc.allocContourSet();
    made.push([function (o) { rc.freeContourSet(o); }, cset]);
    if (!rc.buildContours(ctx, chf, c[7], c[6], cset, R.RC_CONTOUR_TESS_WALL_EDGES)) return done(-7);
    var pm = rc.allocPolyMesh();
    made.push([function (o) { rc.freePolyMesh(o); }, pm]);
    if (!rc.buildPolyMesh(ctx, cset, c[10], pm)) return done(-8);
    var dm = rc.allocPolyMeshDetail();
    made.push([function (o) { rc.freePolyMeshDetail(o); }, dm]);
    if (!rc.buildPolyMeshDetail(ctx, pm, chf, c[11], c[12], dm)) return done(-9);
    if (pm.get_npolys() === 0) return done(-10);
    // Every polygon is walkable; obstacles raise the blocked flag per area later.
    for (var q = 0; q < pm.get_npolys(); ++q) pm.set_flags(q, 1);

    var params = new R.dtNavMeshCreateParams();
    L.builder.setPolyMeshCreateParams(params, pm);
    L.builder.setPolyMeshDetailCreateParams(params, dm);
    params.set_walkableHeight(c[13]);
    params.set_walkableRadius(c[14]);
    params.set_walkableClimb(c[15]);
    params.set_cs(cs);
    params.set_ch(ch);
    params.set_buildBvTree(true);
    var data = L.builder.createNavMeshData(params);
    R.destroy(params);
    if (!data.get_success()) return done(-11);
    var mesh = new R.NavMesh();
    if (!mesh.initSolo(data.get_navMeshData())) return done(-12);
    var query = new R.NavMeshQuery();
    var crowd = L.dt.allocCrowd();
    if (L.dt.statusFailed(query.init(mesh, c[18])) || !crowd.init(c[16], c[17], mesh.getNavMesh())) {
      L.dt.freeCrowd(crowd);
      return done(-13);
    }
    var filter = new R.dtQueryFilter();
    filter.setIncludeFlags(1);
    filter.setExcludeFlags(2);
    var cf = crowd.getEditableFilter(0);
    cf.setIncludeFlags(1);
    cf.setExcludeFlags(2);

    // The polygons of each obstacle area, to switch them without a search.
    var areaPolys = {};
    for (var t = 0; t < mesh.getMaxTiles(); ++t) {
      var tile = mesh.getTile(t);
      if (!tile || R.getPointer(tile) === 0) continue;
      var header = tile.get_header();
      if (!header || R.getPointer(header) === 0) continue;
      var base = mesh.getPolyRefBase(tile);
      var n = header.get_polyCount();
      for (var j = 0; j < n; ++j) {
        var area = tile.get_polys(j).getArea();
        (areaPolys[area] = areaPolys[area] || []).push((base | j) >>> 0);
      }
    }
    var h = HHNav.next++;
    HHNav.worlds[h] = {
      mesh: mesh, query: query, crowd: crowd, filter: filter, areaPolys: areaPolys,
      agentParams: new R.dtCrowdAgentParams(), path: new R.UnsignedIntArray(),
      straight: new R.FloatArray(), flags: new R.UnsignedCharArray(), refs: new R.UnsignedIntArray(),
    };
    return done(h);
  },

  hhnav_free__deps: ['$HHNav'],
  hhnav_free: function (h) {
    var w = HHNav.worlds[h];
    if (!w) return;
    var L = HHNav.lib(), R = L.R;
    L.dt.freeCrowd(w.crowd);
    [w.query, w.mesh, w.filter, w.agentParams, w.path, w.straight, w.flags, w.refs].forEach(function (o) {
      R.destroy(o);
    });
    delete HHNav.worlds[h];
  },

  hhnav_set_area_flags__deps: ['$HHNav'],
  hhnav_set_area_flags: function (h, area, flags) {
    var w = HHNav.worlds[h];
    (w.areaPolys[area] || []).forEach(function (ref) { w.mesh.setPolyFlags(ref, flags); });
  },

  // The nearest open polygon within the half extents; its ref (0 for none), the point in out.
  hhnav_nearest__deps: ['$HHNav'],
  hhnav_nearest: function (h, posPtr, extPtr, outPtr) {
    var w = HHNav.worlds[h], L = HHNav.lib();
    L.ref.set_value(0);
    var status = w.query.findNearestPoly(HHNav.v3(posPtr), HHNav.v3(extPtr), w.filter, L.ref, L.vec, L.over);
    var ref = L.ref.get_value() >>> 0;
    if (L.dt.statusFailed(status) || ref === 0) return 0;
    var o = outPtr >> 2;
    HEAPF32[o] = L.vec.get_x();
    HEAPF32[o + 1] = L.vec.get_y();
    HEAPF32[o + 2] = L.vec.get_z();
    return ref;
  },

  // Polygon path then the straightened corners into out (xyz each); returns the corner count,
  // 0 when there is no path. With `clampEnd`, the end is pulled onto the last polygon reached.
  hhnav_path__deps: ['$HHNav'],
  hhnav_path: function (h, startRef, startPtr, endRef, endPtr, clampEnd, outPtr, maxCorners) {
    var w = HHNav.worlds[h], L = HHNav.lib();
    var start = HHNav.v3(startPtr), end = HHNav.v3(endPtr);
    w.path.resize(256);
    var status = w.query.findPath(startRef >>> 0, endRef >>> 0, start, end, w.filter, w.path, 256);
    var npolys = w.path.get_size();
    if (L.dt.statusFailed(status) || npolys === 0) return 0;
    var last = w.path.get(npolys - 1) >>> 0;
    if (clampEnd && last !== (endRef >>> 0)) {
      w.query.closestPointOnPoly(last, end, L.vec, L.over);
      end = [L.vec.get_x(), L.vec.get_y(), L.vec.get_z()];
    }
    w.straight.resize(maxCorners * 3);
    w.flags.resize(maxCorners);
    w.refs.resize(maxCorners);
    status = w.query.findStraightPath(start, end, w.path, w.straight, w.flags, w.refs, L.count, maxCorners, 0);
    if (L.dt.statusFailed(status)) return 0;
    var n = L.count.get_value();
    for (var i = 0; i < n * 3; ++i) HEAPF32[(outPtr >> 2) + i] = w.straight.get(i);
    return n;
  },

  // p: radius, height, acceleration, speed.
  $HHNavParams__deps: ['$HHNav'],
  $HHNavParams: function (w, p) {
    var a = w.agentParams, i = p >> 2;
    a.set_radius(HEAPF32[i]);
    a.set_height(HEAPF32[i + 1]);
    a.set_maxAcceleration(HEAPF32[i + 2]);
    a.set_maxSpeed(HEAPF32[i + 3]);
    a.set_collisionQueryRange(HEAPF32[i] * 12);
    a.set_pathOptimizationRange(HEAPF32[i] * 30);
    a.set_separationWeight(2);
    // anticipate turns, optimise visibility and topology, obstacle avoidance, separation
    a.set_updateFlags(1 | 8 | 16 | 2 | 4);
    a.set_obstacleAvoidanceType(0);
    a.set_queryFilterType(0);
    return a;
  },

  // Adds an agent at pos; its index, or -1 (also when the position is off the navmesh).
  hhnav_add_agent__deps: ['$HHNav', '$HHNavParams'],
  hhnav_add_agent: function (h, posPtr, paramsPtr) {
    var w = HHNav.worlds[h], R = HHNav.lib().R;
    var idx = w.crowd.addAgent(HHNav.v3(posPtr), HHNavParams(w, paramsPtr));
    if (idx < 0) return -1;
    if (w.crowd.getAgent(idx).get_state() === R.DT_CROWDAGENT_STATE_INVALID) {
      w.crowd.removeAgent(idx);
      return -1;
    }
    return idx;
  },

  hhnav_remove_agent__deps: ['$HHNav'],
  hhnav_remove_agent: function (h, idx) {
    HHNav.worlds[h].crowd.removeAgent(idx);
  },

  hhnav_agent_params__deps: ['$HHNav', '$HHNavParams'],
  hhnav_agent_params: function (h, idx, paramsPtr) {
    var w = HHNav.worlds[h];
    w.crowd.updateAgentParameters(idx, HHNavParams(w, paramsPtr));
  },

  hhnav_move_target__deps: ['$HHNav'],
  hhnav_move_target: function (h, idx, ref, posPtr) {
    HHNav.worlds[h].crowd.requestMoveTarget(idx, ref >>> 0, HHNav.v3(posPtr));
  },

  hhnav_reset_target__deps: ['$HHNav'],
  hhnav_reset_target: function (h, idx) {
    HHNav.worlds[h].crowd.resetMoveTarget(idx);
  },

  hhnav_update__deps: ['$HHNav'],
  hhnav_update: function (h, dt) {
    var w = HHNav.worlds[h];
    w.crowd.update(dt, null);
  },

  // out: position xyz, velocity xyz.
  hhnav_agent_state__deps: ['$HHNav'],
  hhnav_agent_state: function (h, idx, outPtr) {
    var ag = HHNav.worlds[h].crowd.getAgent(idx), o = outPtr >> 2;
    for (var i = 0; i < 3; ++i) {
      HEAPF32[o + i] = ag.get_npos(i);
      HEAPF32[o + 3 + i] = ag.get_vel(i);
    }
  },

  // Metres along the agent's corners when they end at its target, else -1.
  hhnav_corner_distance__deps: ['$HHNav'],
  hhnav_corner_distance: function (h, idx) {
    var R = HHNav.lib().R;
    var ag = HHNav.worlds[h].crowd.getAgent(idx);
    var n = ag.get_ncorners();
    if (ag.get_targetState() !== R.DT_CROWDAGENT_TARGET_VALID || n === 0 ||
        !(ag.get_cornerFlags(n - 1) & R.DT_STRAIGHTPATH_END))
      return -1;
    var left = 0, fx = ag.get_npos(0), fz = ag.get_npos(2);
    for (var i = 0; i < n; ++i) {
      var cx = ag.get_cornerVerts(3 * i), cz = ag.get_cornerVerts(3 * i + 2);
      left += Math.sqrt((cx - fx) * (cx - fx) + (cz - fz) * (cz - fz));
      fx = cx;
      fz = cz;
    }
    return left;
  },
};

autoAddDeps(HHNavLibrary, '$HHNav');
mergeInto(LibraryManager.library, HHNavLibrary);
