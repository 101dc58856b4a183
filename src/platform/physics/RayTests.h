#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace hh {

// A collider's shape prepared for exact ray tests (internal to the physics module).
struct RayShape {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center;
    float rot[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; // world-from-local, row major
    Vector3 halfExtents;
    Vector3 a, b; // capsule segment ends
    float radius = 0;
    std::vector<Vector3> worldVertices; // mesh
    std::vector<int> triangles;
};

RayShape MakeRayShape(const ColliderGeometry& g);

// Ray from `origin` along unit `dir`, up to `maxT` metres. A ray that starts inside a solid shape
// does not hit it; mesh triangles are hit from either side.
bool RayHit(const RayShape& s, Vector3 origin, Vector3 dir, float maxT, float& t, Vector3& normal);

} // namespace hh
