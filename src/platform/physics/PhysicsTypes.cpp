#include "platform/physics/PhysicsTypes.h"

#include "platform/data/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hh {
namespace {
template <class T> Reflect<T> ColliderFields(const char* name) {
    Reflect<T> r(name);
    r.Field("isTrigger", &Collider::isTrigger)
        .Field("navigation", &Collider::navigation)
        .Field("enabled", &Collider::enabledOnLoad);
    return r;
}
} // namespace

void RegisterPhysicsTypes() {
    Reflect<Rigidbody>("Rigidbody")
        .Field("velocity", &Rigidbody::velocity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag);
    ColliderFields<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    ColliderFields<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    ColliderFields<CapsuleCollider>("CapsuleCollider")
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    ColliderFields<MeshCollider>("MeshCollider");
}

} // namespace hh
