/*
 * Binds the field names used in level data to the members of Rigidbody and the collider classes.
 * The fields shared by colliders are bound in one helper, and each type then chains its own onto
 * the result. The strings are part of the data format, so changing one must go together with the
 * data.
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
// "enabled" fills enabledOnLoad and not the live state, because Collider::Awake is what applies
// it.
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
        .Field("velocity", &Rigidbody::velocity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag);
    // Sizes, radii and heights are bound with the range 0 to kMaxColliderSize; centres have no
    // range.
    ColliderFields<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .RangedField("size", &BoxCollider::size, 0, kMaxColliderSize);
    ColliderFields<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .RangedField("radius", &SphereCollider::radius, 0, kMaxColliderSize);
    ColliderFields<CapsuleCollider>("CapsuleCollider")
        .Field("center", &CapsuleCollider::center)
        .RangedField("radius", &CapsuleCollider::radius, 0, kMaxColliderSize)
        .RangedField("height", &CapsuleCollider::height, 0, kMaxColliderSize)
        .Field("direction", &CapsuleCollider::direction);
    // Has no fields for the mesh itself: until SetMesh supplies at least one valid triangle,
    // HasShape() is false and the collider takes part in nothing.
    ColliderFields<MeshCollider>("MeshCollider");
}

} // namespace hh
