/*
 * Turns a collider's local settings and transform into world geometry, then derives bounds and
 * navmesh triangles from it. ComputeGeometry is the common source: bounds() and AppendTriangles
 * call it afresh, so they see the current transform and not the pose PhysicsWorld last read. The
 * wake, enable, disable and SetMesh paths just register or queue the collider with PhysicsWorld,
 * which updates its Bullet shapes at a later sync. Each ComputeGeometry fills only the fields its
 * shape uses, so readers must look at `shape` first.
 */
#include "platform/core/GameObject.h"
#include "platform/core/StateHash.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace hh {
namespace {
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxComponent(Vector3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// Scale has no place in the pose, so each ComputeGeometry applies lossyScale to its own
// dimensions.
void Pose(const Component& c, Vector3 center, ColliderGeometry& out) {
    const Transform& t = c.transform();
    out.position = t.TransformPoint(center);
    out.rotation = t.rotation();
}
} // namespace

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

void Collider::Awake() {
    // A collider that loads disabled is still registered; a sync leaves it out of the queries
    // until participates() turns true.
    if (!enabledOnLoad)
        set_enabled(false);
    if (PhysicsWorld* pw = world().GetModule<PhysicsWorld>())
        pw->Register(*this);
}

// Before registration there is no slot, so MarkChanged queues nothing and only marks the world
// dirty; Register queues the collider itself.
void Collider::OnEnable() {
    if (PhysicsWorld* pw = world().GetModule<PhysicsWorld>())
        pw->MarkChanged(*this);
}

// The entry keeps its slot; the next sync sees participates() fail and takes the collider out of
// the trees and the Bullet world.
void Collider::OnDisable() {
    if (PhysicsWorld* pw = world().GetModule<PhysicsWorld>())
        pw->MarkChanged(*this);
}

Bounds Collider::bounds() const {
    if (!participates()) {
        Bounds b;
        b.center = transform().position();
        return b;
    }
    ColliderGeometry g;
    ComputeGeometry(g);
    return GeometryBounds(g);
}

Bounds GeometryBounds(const ColliderGeometry& g) {
    Bounds b;
    b.center = g.position;
    switch (g.shape) {
    // Half extents (1, 1, 1) turned 45 degrees about y give about 1.414 (0.707 + 0.707) on x and
    // z, and 1 on y.
    case ColliderShape::Box: {
        // Extents of a rotated box: sum of the absolute rotated half axes.
        b.extents = Abs(g.rotation * Vector3(g.halfExtents.x, 0, 0)) +
                    Abs(g.rotation * Vector3(0, g.halfExtents.y, 0)) +
                    Abs(g.rotation * Vector3(0, 0, g.halfExtents.z));
        break;
    }
    case ColliderShape::Capsule: {
        // The bounds of the segment between the cap centres, grown by the radius on each axis:
        // upright with halfLength 0.5 and radius 0.5, y is 1 and x and z are 0.5.
        Vector3 axis = g.axis == 0 ? Vector3::right() : (g.axis == 1 ? Vector3::up() : Vector3::forward());
        b.extents = Abs(g.rotation * axis) * g.halfLength + Vector3(g.radius, g.radius, g.radius);
        break;
    }
    case ColliderShape::Sphere:
        b.extents = Vector3(g.radius, g.radius, g.radius);
        break;
    case ColliderShape::Mesh: {
        Vector3 lo, hi;
        // The first vertex seeds both corners; otherwise the box would also stretch to wherever lo
        // and hi started.
        bool first = true;
        for (const Vector3& v : g.vertices) {
            Vector3 w = g.position + g.rotation * v;
            lo = first ? w : Vector3::Min(lo, w);
            hi = first ? w : Vector3::Max(hi, w);
            first = false;
        }
        b.center = (lo + hi) * 0.5f;
        b.extents = (hi - lo) * 0.5f;
        break;
    }
    }
    return b;
}

// Does not ask participates(), so callers choose which colliders to append.
void Collider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    ColliderGeometry g;
    ComputeGeometry(g);
    // Several colliders can share the lists: with 8 vertices already present, this collider's
    // index 0 becomes 8.
    int base = static_cast<int>(vertices.size());
    if (g.shape == ColliderShape::Mesh) {
        for (const Vector3& v : g.vertices)
            vertices.push_back(g.position + g.rotation * v);
        for (int i : g.triangles)
            indices.push_back(base + i);
        return;
    }
    // Boxes as they are; spheres and capsules as their enclosing boxes, which is close enough for
    // walkable ground.
    Vector3 h = g.halfExtents;
    if (g.shape == ColliderShape::Sphere) {
        h = Vector3(g.radius, g.radius, g.radius);
    } else if (g.shape == ColliderShape::Capsule) {
        h = Vector3(g.radius, g.radius, g.radius);
        // halfLength stops at the cap centre, so the radius is added to reach the tip: 0.5 + 0.5
        // gives 1, half of a height of 2.
        float* axis = g.axis == 0 ? &h.x : (g.axis == 1 ? &h.y : &h.z);
        *axis += g.halfLength;
    }
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign of x, y and z, so corner 5 is (+x, -y, +z). kFaces
        // depends on this numbering: its top face uses corners 2, 3, 6 and 7.
        Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(g.position + g.rotation * local);
    }
    // Counter-clockwise seen from outside, as Recast expects for upward faces.
    static const int kFaces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                      {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    for (const auto& f : kFaces)
        for (int k = 0; k < 3; ++k)
            indices.push_back(base + f[k]);
}

void BoxCollider::ComputeGeometry(ColliderGeometry& out) const {
    out.shape = ColliderShape::Box;
    Pose(*this, center, out);
    // Abs keeps a mirrored object's extents positive: size (2, 1, 1) under scale (-3, 1, 1) gives
    // (3, 0.5, 0.5).
    out.halfExtents = Abs(Vector3::Scale(size, transform().lossyScale())) * 0.5f;
}

void SphereCollider::ComputeGeometry(ColliderGeometry& out) const {
    out.shape = ColliderShape::Sphere;
    Pose(*this, center, out);
    // Uneven scale still gives a sphere, sized by the largest axis: radius 0.5 under scale (1, 3,
    // 2) becomes 1.5.
    out.radius = std::fabs(radius) * MaxComponent(Abs(transform().lossyScale()));
}

void CapsuleCollider::ComputeGeometry(ColliderGeometry& out) const {
    out.shape = ColliderShape::Capsule;
    Pose(*this, center, out);
    Vector3 s = Abs(transform().lossyScale());
    // A direction outside 0 to 2 falls back to y.
    int axis = direction < 0 || direction > 2 ? 1 : direction;
    float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
    float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    out.axis = axis;
    out.radius = std::fabs(radius) * across;
    // Radius 0.5 and height 2 along y under scale (1, 2, 3) give radius 1.5 and halfLength 2 * 2 *
    // 0.5 - 1.5 = 0.5. A height below the diameter clamps to 0, which leaves a sphere.
    out.halfLength = std::max(std::fabs(height) * along * 0.5f - out.radius, 0.0f);
}

void MeshCollider::ComputeGeometry(ColliderGeometry& out) const {
    out.shape = ColliderShape::Mesh;
    Pose(*this, Vector3::zero(), out);
    // The sign of the scale is kept here, unlike in the other shapes, so that a negative scale
    // mirrors the vertices.
    Vector3 s = transform().lossyScale();
    out.vertices.resize(m_vertices.size());
    for (size_t i = 0; i < m_vertices.size(); ++i)
        out.vertices[i] = Vector3::Scale(m_vertices[i], s);
    out.triangles = m_triangles;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // Drop triangles that point outside the vertex list rather than read past it later.
    std::vector<int> clean;
    clean.reserve(triangles.size());
    // One or two leftover indices at the end are dropped: 7 indices make at most two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k)
            ok = ok && triangles[i + k] >= 0 && static_cast<size_t>(triangles[i + k]) < vertices.size();
        if (ok)
            clean.insert(clean.end(), triangles.begin() + static_cast<long>(i),
                         triangles.begin() + static_cast<long>(i) + 3);
    }
    m_vertices = std::move(vertices);
    m_triangles = std::move(clean);
    // A sync re-reads an unmoved mesh only when this number differs from the one it stored, so
    // queueing the collider alone would leave the old shape in place.
    ++m_meshVersion;
    if (PhysicsWorld* pw = world().GetModule<PhysicsWorld>())
        pw->MarkChanged(*this);
}

void Rigidbody::HashState(StateHash& h) const {
    h.Add(velocity);
    h.Add(isKinematic);
}

// Registering makes the next sync a full pass in which colliders look up their owning body again.
void Rigidbody::Awake() {
    if (PhysicsWorld* pw = world().GetModule<PhysicsWorld>())
        pw->Register(*this);
}

// This is the object holding the collider, which differs from the rigid body's object when the
// body sits on a parent.
GameObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
    return collider ? &collider->transform() : nullptr;
}

} // namespace hh
