#pragma once

#include "platform/physics/Collider.h"

namespace hh {

// A capsule along local axis `direction` (0 x, 1 y, 2 z). `height` is the total length including
// both caps; it never gets shorter than the diameter.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    const char* TypeName() const override { return "CapsuleCollider"; }
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    void ComputeGeometry(ColliderGeometry& out) const override;
};

} // namespace hh
