#pragma once

#include "platform/core/Math.h"
#include "platform/render/Aabb.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace hh {

// Triangle mesh data in the owner's local frame (metres). Triangles are vertex indices by
// three, clockwise seen from the front (the face normal is Cross(b - a, c - a)). Shared through
// std::shared_ptr; every change bumps version() so the window re-uploads only changed meshes.
// Normals, texture coordinates and colours are either empty or one per vertex.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<int>& triangles() const { return m_triangles; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    int triangleCount() const { return static_cast<int>(m_triangles.size() / 3); }

    // Empties every array.
    void Clear();
    // Replaces the vertices and recomputes the bounds. Per-vertex arrays of another length are
    // dropped, and so are the triangles when they index past the new vertices.
    void SetVertices(std::vector<Vector3> vertices);
    // The same, copying into the storage the mesh already has: a mesh rebuilt every frame with
    // the same vertex count (a vision cone) allocates nothing.
    void AssignVertices(const std::vector<Vector3>& vertices);
    // Each of these refuses (returns false, keeps the old data) an array that is neither empty
    // nor one entry per vertex.
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUV(std::vector<Vector2> uv);
    bool SetColors(std::vector<Color> colors);
    // SetColors copying into the storage the mesh already has (no allocation once it is sized).
    bool AssignColors(const std::vector<Color>& colors);
    // Refuses a count that is not a multiple of three or an index outside the vertices.
    bool SetTriangles(std::vector<int> triangles);

    // Smooth normals: each vertex gets the area-weighted sum of the faces that use it.
    void RecalculateNormals();
    void RecalculateBounds();
    const Aabb& bounds() const { return m_bounds; }

    // Unique across all meshes of the process, so (mesh, version) names one upload.
    uint64_t version() const { return m_version; }

    // Standard primitives, built once and shared (read-only). Sizes follow the usual unit
    // primitives: cube 1 m, sphere diameter 1 m, cylinder and capsule diameter 1 m and height
    // 2 m, plane 10 x 10 m facing up, quad 1 x 1 m facing -z (towards a camera looking +z).
    static std::shared_ptr<const Mesh> Cube();
    static std::shared_ptr<const Mesh> Sphere(int segments = 16);
    static std::shared_ptr<const Mesh> Cylinder(int segments = 16);
    static std::shared_ptr<const Mesh> Capsule(int segments = 16);
    static std::shared_ptr<const Mesh> Plane();
    static std::shared_ptr<const Mesh> Quad();
    // Base of `radius` at y = 0, apex at y = `height`.
    static std::shared_ptr<const Mesh> Cone(int segments = 16, float radius = 0.5f, float height = 1.0f);

    // Fresh builders behind the cached ones, with explicit sizes; each centred on the origin
    // unless said otherwise. `segments` is clamped to at least 3.
    static Mesh BuildBox(Vector3 size);
    static Mesh BuildSphere(int segments, float radius);
    static Mesh BuildCylinder(int segments, float radius, float height);
    static Mesh BuildCapsule(int segments, float radius, float height);
    static Mesh BuildCone(int segments, float radius, float height); // base at y = -height/2
    // A ramp in the box of `size`: full bottom and back (-z) faces, the slope rising towards -z.
    static Mesh BuildWedge(Vector3 size);
    static Mesh BuildPlane(float size, int cells);
    static Mesh BuildQuad(float size);

private:
    void VerticesChanged();
    void Touch();

    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<int> m_triangles;
    Aabb m_bounds;
    uint64_t m_version = 0;
};

} // namespace hh
