#pragma once

#include "platform/physics/Collider.h"

namespace hh {

// A box of `size` (metres, before the object's scale) around `center` (local to the object).
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    const char* TypeName() const override { return "BoxCollider"; }
    ColliderShape shape() const override { return ColliderShape::Box; }
    void ComputeGeometry(ColliderGeometry& out) const override;
};

} // namespace hh
