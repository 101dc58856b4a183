/*
 * Describes to the data layer which fields of a rigid body and of each collider kind can be set
 * from data, under which names and within which range. The fields that all colliders share are
 * listed once in a helper, and each registration extends the description it returns with the
 * dimensions of its own shape.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/data/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hh {
namespace {
// T must derive from Collider, since the member pointers name the base's fields. The key "enabled"
// fills enabledOnLoad, not the live state.
template <class T> Reflect<T> ColliderFields(const char* name) {
    Reflect<T> r(name);
    r.Field("isTrigger", &Collider::isTrigger)
        .Field("navigation", &Collider::navigation)
        .Field("enabled", &Collider::enabledOnLoad);
    return r;
}
} // namespace

// Metres: a whole level is under a hundred across; the navigation bake refuses much more.
constexpr double kMaxColliderSize = 500;

void RegisterPhysicsTypes() {
    Reflect<Rigidbody>("Rigidbody")
        .RangedField("velocity", &Rigidbody::velocity, -1000, 1000)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .RangedField("mass", &Rigidbody::mass, 0, 100000)
        .RangedField("drag", &Rigidbody::drag, 0, 1000);
    ColliderFields<BoxCollider>("BoxCollider")
        .RangedField("center", &BoxCollider::center, -kMaxColliderSize, kMaxColliderSize)
        .RangedField("size", &BoxCollider::size, 0, kMaxColliderSize);
    ColliderFields<SphereCollider>("SphereCollider")
        .RangedField("center", &SphereCollider::center, -kMaxColliderSize, kMaxColliderSize)
        .RangedField("radius", &SphereCollider::radius, 0, kMaxColliderSize);
    ColliderFields<CapsuleCollider>("CapsuleCollider")
        .RangedField("center", &CapsuleCollider::center, -kMaxColliderSize, kMaxColliderSize)
        .RangedField("radius", &CapsuleCollider::radius, 0, kMaxColliderSize)
        .RangedField("height", &CapsuleCollider::height, 0, kMaxColliderSize)
        .RangedField("direction", &CapsuleCollider::direction, 0, 2);
    // Only the shared fields: triangles come from SetMesh, and until it supplies some the collider
    // has no shape and takes part in nothing.
    ColliderFields<MeshCollider>("MeshCollider");
}

} // namespace hh
