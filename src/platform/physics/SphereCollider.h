#pragma once

#include "platform/physics/Collider.h"

namespace hh {

// A sphere; the radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    const char* TypeName() const override { return "SphereCollider"; }
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    void ComputeGeometry(ColliderGeometry& out) const override;
};

} // namespace hh
