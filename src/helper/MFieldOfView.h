#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

#include <memory>
#include <vector>

namespace hh {
class Collider;
class Mesh;
class MeshCollider;
} // namespace hh

namespace Varnok::Helper {

// A neighbour's flat vision cone: a fan of rays from the apex that both draws the cone on the
// ground (clipped by whatever the rays hit) and is the only way the neighbour sees anything.
// The fan's buffers are reused from frame to frame, and the drawn mesh only takes new vertices
// when the cone's shape in its own space has changed (a clipped edge moved, the ray count changed).
class MFieldOfView : public hh::Behaviour {
public:
    const char* TypeName() const override { return "MFieldOfView"; }

    hh::LayerMask layerMask;          // kept for the data; the cone's rays use the default layers
    float m_radius = 0;               // total angular width in degrees (not a length)
    float m_viewDistance = 0;         // reach of every ray, world units
    int m_rayCount = 0;               // angular steps: m_rayCount + 1 rays, m_rayCount triangles
    hh::Vector3 m_offset;             // apex offset from the object's position, world axes (not rotated)
    hh::Vector3 m_origin;             // the apex as the latest rebuild left it
    std::shared_ptr<hh::Mesh> m_mesh; // made on the first frame, shared with the mesh filter
    hh::Ref<hh::MeshCollider> m_meshCol;
    float angleIncrease = 0; // degrees between neighbouring rays
    float angle = 0;         // relative angle of the ray cast last

    // The cone's mesh in the object's local space: the apex, then one vertex per ray from the
    // left edge to the right edge; triangles (0, i, i + 1) wind clockwise seen from above.
    const std::vector<hh::Vector3>& vertices() const { return m_vertices; }
    const std::vector<hh::Vector2>& uv() const { return m_uv; }
    const std::vector<int>& triangles() const { return m_triangles; }

    void Start() override;
    void LateUpdate() override;

    // Horizontal unit vector of a heading in degrees; global headings add the object's yaw.
    hh::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
    // World points into the object's local space (position, rotation and scale).
    std::vector<hh::Vector3> OnChangeToLocal(const std::vector<hh::Vector3>& vertices) const;

    // Casts the fan once from m_origin along the current yaw and returns the first collider on
    // each ray (null for a miss), left edge first. The list is reused by the next cast.
    const std::vector<hh::Collider*>& CastFan();

    // The components of type T sitting on the objects that the fan's rays hit first, in ray
    // order, each once. A new list, owned by the caller.
    template <class T> std::vector<T*> FindWithType() {
        std::vector<T*> found;
        CollectFromFan(CastFan(), found);
        return found;
    }

    // The filtering half of FindWithType, over a fan already cast: `out` is cleared and refilled.
    template <class T>
    static void CollectFromFan(const std::vector<hh::Collider*>& hits, std::vector<T*>& out);

    // Rebuilds the mesh now (normally once per frame after all other per-frame work).
    void Rebuild();

private:
    // Casts the fan's `rays` rays from m_origin along m_fanYaw into m_fanRays, all at once.
    void CastRays(int rays);
    void UploadToMesh();

    std::vector<hh::Vector3> m_vertices;
    std::vector<hh::Vector3> m_worldVertices;
    std::vector<hh::Vector2> m_uv;
    std::vector<int> m_triangles;
    std::vector<hh::Collider*> m_fanHits;
    std::vector<hh::Vector3> m_fanDirections;
    std::vector<hh::RaycastHit> m_fanRays;
    float m_fanYaw = 0; // the carrier's heading while a fan is cast, degrees
};

} // namespace Varnok::Helper

#include "platform/physics/Collider.h"

#include <algorithm>

template <class T>
void Varnok::Helper::MFieldOfView::CollectFromFan(const std::vector<hh::Collider*>& hits,
                                                  std::vector<T*>& out) {
    out.clear();
    hh::Collider* last = nullptr; // neighbouring rays mostly hit the same thing: look it up once
    for (hh::Collider* c : hits) {
        if (!c || c == last)
            continue;
        last = c;
        // Only the hit object itself: a component on its parent or children is not seen.
        T* t = c->gameObject().template GetComponent<T>();
        if (t && std::find(out.begin(), out.end(), t) == out.end())
            out.push_back(t);
    }
}
