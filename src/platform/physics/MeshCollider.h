#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace hh {

// A triangle mesh in the object's local frame. Without triangles it takes part in nothing.
// Rays hit the exact triangles (both faces); overlaps, triggers and contacts use the convex
// hull of the vertices, which is exact for the convex meshes the game builds (vision cones).
class MeshCollider : public Collider {
public:
    const char* TypeName() const override { return "MeshCollider"; }
    ColliderShape shape() const override { return ColliderShape::Mesh; }
    bool HasShape() const override { return m_triangles.size() >= 3; }
    void ComputeGeometry(ColliderGeometry& out) const override;

    // Replaces the mesh; takes effect at the next step or query phase.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<int>& triangles() const { return m_triangles; }
    // Bumped by SetMesh.
    uint64_t meshVersion() const { return m_meshVersion; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_triangles;
    uint64_t m_meshVersion = 0;
};

} // namespace hh
