#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace hh {

class Rigidbody;
class PhysicsWorld;

// World-space axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents; // half the size on each axis
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

// The world pose and scaled dimensions of a collider, as queries and the step see it.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vector3 position; // world centre of the shape
    Quaternion rotation;
    Vector3 halfExtents;           // box
    float radius = 0;              // sphere, capsule
    float halfLength = 0;          // capsule: half the distance between the two cap centres
    int axis = 1;                  // capsule: 0 x, 1 y, 2 z, in the collider's frame
    std::vector<Vector3> vertices; // mesh, in the collider's frame (scale applied), triangles by 3 indices
    std::vector<int> triangles;
};

// World-space bounds of a shape.
Bounds GeometryBounds(const ColliderGeometry& geometry);

// Base of every collider. A collider takes part in physics and queries only while it is enabled,
// its object is active in the hierarchy and it has a usable shape.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    // Static, solid colliders with this flag are the ground the navmesh is baked from.
    bool navigation = false;
    // The "enabled" value a data file gives; applied when the collider wakes.
    bool enabledOnLoad = true;

    // The rigid body on this object or the nearest parent, if any; it owns this collider.
    Rigidbody* attachedRigidbody() const;
    // World-space bounds; empty (zero extents at the object's position) when not taking part.
    Bounds bounds() const;
    // Enabled, active and with a shape.
    bool participates() const { return isActiveAndEnabled() && !isDestroyed() && HasShape(); }

    virtual ColliderShape shape() const = 0;
    virtual bool HasShape() const { return true; }
    // Fills `out` with the current world pose and scaled dimensions.
    virtual void ComputeGeometry(ColliderGeometry& out) const = 0;
    // World-space triangles of the collider's surface (the navmesh bake uses them).
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool HasFrameCallbacks() const override { return false; }

private:
    friend class PhysicsWorld;
    int m_physicsSlot = -1;
};

} // namespace hh
