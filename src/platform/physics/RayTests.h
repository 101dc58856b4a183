#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace hh {

// An oriented box for exact ray tests. Boxes that are not turned at all (most furniture and
// walls) skip the change of frame, which gives the same numbers as doing it.
struct RayBoxShape {
    Vector3 center;
    float rot[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; // world-from-local, row major
    Vector3 halfExtents;
    bool aligned = true; // `rot` is exactly the identity
};

// A collider's shape prepared for exact ray tests (internal to the physics module).
struct RayShape {
    ColliderShape shape = ColliderShape::Box;
    RayBoxShape box; // the centre and frame of every shape; the half extents of a box
    Vector3 a, b;    // capsule segment ends
    float radius = 0;
    std::vector<Vector3> worldVertices; // mesh
    std::vector<int> triangles;
};

// Fills `out` for `g`, keeping `out`'s mesh storage.
void MakeRayShape(const ColliderGeometry& g, RayShape& out);

// Ray from `origin` along unit `dir`, up to `maxT` metres. A ray that starts inside a solid shape
// does not hit it; mesh triangles are hit from either side.
bool RayHit(const RayShape& s, Vector3 origin, Vector3 dir, float maxT, float& t, Vector3& normal);
// The box case of RayHit; `inverse` holds 1 / dir on each axis (any value where dir is 0).
bool RayBox(const RayBoxShape& s, Vector3 origin, Vector3 dir, const Vector3& inverse, float maxT, float& t,
            Vector3& normal);

// True when every ray from `origin` misses the shape because it starts inside it (or on a box's
// face): the same arithmetic on the origin as RayBox and RayHit do first, without the direction.
bool StartsInside(const RayBoxShape& s, Vector3 origin);
bool StartsInside(const RayShape& s, Vector3 origin);

} // namespace hh
