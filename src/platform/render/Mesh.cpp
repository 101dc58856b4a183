/*
 * Stores vertex streams and triangle indices and keeps them consistent: normals, UVs and colours
 * are either empty or as long as the vertices, and triangle indices stay in range. Vertices go in
 * first, because the other setters check against them and a new vertex count drops whatever no
 * longer fits. Each setter that succeeds takes a fresh version from one shared counter, which
 * marks the data as changed.
 */
#include "platform/render/Mesh.h"

namespace hh {

namespace {
// One counter for every mesh: a copy or a new mesh at a freed address never repeats a version.
uint64_t s_nextVersion = 0;
} // namespace

Mesh::Mesh() {
    Touch();
}

// The copy takes its own version, so it can be told from its source though their data match.
Mesh::Mesh(const Mesh& other)
    : m_vertices(other.m_vertices), m_normals(other.m_normals), m_uv(other.m_uv), m_colors(other.m_colors),
      m_triangles(other.m_triangles), m_bounds(other.m_bounds) {
    Touch();
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        m_vertices = other.m_vertices;
        m_normals = other.m_normals;
        m_uv = other.m_uv;
        m_colors = other.m_colors;
        m_triangles = other.m_triangles;
        m_bounds = other.m_bounds;
        Touch();
    }
    return *this;
}

void Mesh::Touch() {
    m_version = ++s_nextVersion;
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_triangles.clear();
    m_bounds = {};
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    VerticesChanged();
}

// Copies into the storage already held, so repeated updates of the same size need no new
// allocation.
void Mesh::AssignVertices(const std::vector<Vector3>& vertices) {
    m_vertices.assign(vertices.begin(), vertices.end());
    VerticesChanged();
}

void Mesh::VerticesChanged() {
    size_t n = m_vertices.size();
    // Streams of matching length survive even when the positions moved, so a deformed mesh keeps
    // its old normals until they are set or recalculated.
    if (m_normals.size() != n)
        m_normals.clear();
    if (m_uv.size() != n)
        m_uv.clear();
    if (m_colors.size() != n)
        m_colors.clear();
    // One index out of range drops the whole list: going from 4 vertices to 3 clears triangles 0 1
    // 2 and 0 2 3 because of the 3.
    for (int t : m_triangles)
        if (static_cast<size_t>(t) >= n) {
            m_triangles.clear();
            break;
        }
    RecalculateBounds();
    Touch();
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    // An empty vector is accepted and removes the stream.
    if (!normals.empty() && normals.size() != m_vertices.size())
        return false;
    m_normals = std::move(normals);
    Touch();
    return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != m_vertices.size())
        return false;
    m_uv = std::move(uv);
    Touch();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != m_vertices.size())
        return false;
    m_colors = std::move(colors);
    Touch();
    return true;
}

bool Mesh::AssignColors(const std::vector<Color>& colors) {
    if (!colors.empty() && colors.size() != m_vertices.size())
        return false;
    m_colors.assign(colors.begin(), colors.end());
    Touch();
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0)
        return false;
    // Checked in full before anything is stored, so a refused list leaves the old triangles and
    // version in place.
    for (int t : triangles)
        if (t < 0 || static_cast<size_t>(t) >= m_vertices.size())
            return false;
    m_triangles = std::move(triangles);
    RecalculateBounds();
    Touch();
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(m_vertices.size());
    for (size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        int a = m_triangles[i], b = m_triangles[i + 1], c = m_triangles[i + 2];
        // The cross product's length is twice the area: larger faces weigh more.
        Vector3 f = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        n[a] += f;
        n[b] += f;
        n[c] += f;
    }
    for (Vector3& v : n)
        v = v.normalized();
    m_normals = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds = Aabb::FromMinMax(lo, hi);
}

} // namespace hh
