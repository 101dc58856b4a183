#include "helper/MFieldOfView.h"

#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

#include <cmath>

namespace Varnok::Helper {

namespace {

// Below this (metres, in the cone's own space) a vertex counts as unmoved: the round trip
// through the world and back leaves a little noise on an unchanged cone as it turns.
constexpr float kUnmoved = 1e-4f;

bool SameShape(const std::vector<hh::Vector3>& a, const std::vector<hh::Vector3>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const hh::Vector3 d = a[i] - b[i];
        if (std::fabs(d.x) > kUnmoved || std::fabs(d.y) > kUnmoved || std::fabs(d.z) > kUnmoved)
            return false;
    }
    return true;
}

} // namespace

void MFieldOfView::Start() {
    m_mesh = std::make_shared<hh::Mesh>();
    if (hh::MeshFilter* filter = gameObject().GetComponent<hh::MeshFilter>())
        filter->SetMesh(m_mesh);
    m_meshCol = gameObject().GetComponent<hh::MeshCollider>();
    // Data with a ray count below 1 is refused at load; a component built in code may still
    // carry 0, which then casts no rays instead of dividing by zero.
    angleIncrease = m_rayCount > 0 ? m_radius / static_cast<float>(m_rayCount) : 0.0f;
}

void MFieldOfView::LateUpdate() {
    Rebuild();
}

hh::Vector3 MFieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (angleIsGlobal)
        angleInDegrees += transform().eulerAngles().y;
    const float r = angleInDegrees * hh::Mathf::Deg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

std::vector<hh::Vector3> MFieldOfView::OnChangeToLocal(const std::vector<hh::Vector3>& vertices) const {
    const hh::Matrix4x4 toLocal = transform().worldToLocalMatrix();
    std::vector<hh::Vector3> local(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        local[i] = toLocal.MultiplyPoint3x4(vertices[i]);
    return local;
}

void MFieldOfView::CastRays(int rays) {
    m_fanDirections.resize(static_cast<size_t>(rays));
    m_fanRays.resize(static_cast<size_t>(rays));
    for (int i = 0; i < rays; ++i) {
        angle = -0.5f * m_radius + angleIncrease * static_cast<float>(i);
        // DirFromAngle(angle, true) with the heading read once per fan, not once per ray.
        const float r = (angle + m_fanYaw) * hh::Mathf::Deg2Rad;
        m_fanDirections[static_cast<size_t>(i)] = {std::sin(r), 0.0f, std::cos(r)};
    }
    // One search of the scene for the whole fan; each ray gets what a ray of its own would hit.
    hh::Physics::RaycastFan(m_origin, m_fanDirections, m_fanRays, m_viewDistance);
}

const std::vector<hh::Collider*>& MFieldOfView::CastFan() {
    const int rays = m_rayCount > 0 ? m_rayCount + 1 : 0;
    m_fanYaw = transform().eulerAngles().y;
    CastRays(rays);
    m_fanHits.resize(static_cast<size_t>(rays));
    for (size_t i = 0; i < m_fanHits.size(); ++i)
        m_fanHits[i] = m_fanRays[i].collider;
    return m_fanHits;
}

void MFieldOfView::Rebuild() {
    m_origin = transform().position() + m_offset;
    const int steps = std::max(m_rayCount, 0);
    const size_t vertexCount = steps > 0 ? static_cast<size_t>(steps) + 2 : 1;
    m_worldVertices.resize(vertexCount);
    // u runs from the eye (0) to the rim (1), so a material's texture can soften the far edge.
    m_uv.assign(vertexCount, hh::Vector2{1, 0.5f});
    m_uv[0] = {0, 0.5f};
    m_triangles.resize(static_cast<size_t>(3 * steps));
    m_worldVertices[0] = m_origin;
    m_fanYaw = transform().eulerAngles().y;
    CastRays(steps > 0 ? steps + 1 : 0);
    for (int i = 0; steps > 0 && i <= steps; ++i) {
        const int v = i + 1;
        const hh::RaycastHit& hit = m_fanRays[static_cast<size_t>(i)];
        m_worldVertices[static_cast<size_t>(v)] =
            hit.collider ? hit.point : m_origin + m_fanDirections[static_cast<size_t>(i)] * m_viewDistance;
        if (i >= 1) {
            const size_t t = static_cast<size_t>(3 * (i - 1));
            m_triangles[t] = 0;
            m_triangles[t + 1] = i;
            m_triangles[t + 2] = v;
        }
    }
    const hh::Matrix4x4 toLocal = transform().worldToLocalMatrix();
    m_vertices.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i)
        m_vertices[i] = toLocal.MultiplyPoint3x4(m_worldVertices[i]);
    UploadToMesh();
}

void MFieldOfView::UploadToMesh() {
    if (!m_mesh)
        return;
    // Only when something changed: a cone that walks in the open keeps one shape in its own space
    // and costs nothing here; a clipped one is copied into the mesh's own storage.
    const bool sameCount = m_mesh->vertexCount() == static_cast<int>(m_vertices.size());
    if (sameCount && SameShape(m_mesh->vertices(), m_vertices))
        return;
    m_mesh->AssignVertices(m_vertices); // bounds are recomputed with the vertices
    if (!sameCount || m_mesh->triangleCount() * 3 != static_cast<int>(m_triangles.size())) {
        m_mesh->SetUV(m_uv);
        m_mesh->SetTriangles(m_triangles);
    }
}

} // namespace Varnok::Helper
