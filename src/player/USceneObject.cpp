/*
 * Computes points offset from an object's world position along the fixed world axes, and angles
 * and rotations built from such positions. Pos supplies the world position to the other helpers.
 * LookTarget passes two of these positions to FromToRotation and writes the result to the
 * transform, replacing the rotation that was there.
 */
#include "player/USceneObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace {

hh::Vector3 Pos(const hh::GameObject& go) {
    return go.transform().position();
}

// The shortest rotation taking the direction of `from` to that of `to`; identity when either is zero.
hh::Quaternion FromToRotation(hh::Vector3 from, hh::Vector3 to) {
    const float lf = from.magnitude();
    const float lt = to.magnitude();
    if (lf < 1e-6f || lt < 1e-6f)
        return hh::Quaternion::identity();
    const hh::Vector3 a = from / lf;
    const hh::Vector3 b = to / lt;
    const float d = hh::Vector3::Dot(a, b);
    // Near d = -1 the formula at the end breaks down: the cross product and 1 + d both approach
    // zero, leaving nothing to normalize.
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis square to `a`.
        hh::Vector3 axis = hh::Vector3::Cross(hh::Vector3::right(), a);
        // When `a` lies along the x axis the first cross product is zero, so the up axis takes
        // over.
        if (axis.magnitude() < 1e-6f)
            axis = hh::Vector3::Cross(hh::Vector3::up(), a);
        return hh::Quaternion::AngleAxis(180.0f, axis.normalized());
    }
    const hh::Vector3 c = hh::Vector3::Cross(a, b);
    // Gives the half-angle quaternion without trigonometry. From +X to +Y, c is (0, 0, 1) and d is
    // 0, so (0, 0, 1, 1) normalizes to 90 degrees about z.
    return hh::Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

} // namespace

hh::Vector3 USceneObject::Right(const hh::GameObject& go, float multiply) {
    return Pos(go) + hh::Vector3{multiply, 0, 0};
}
hh::Vector3 USceneObject::Left(const hh::GameObject& go, float multiply) {
    return Pos(go) - hh::Vector3{multiply, 0, 0};
}
hh::Vector3 USceneObject::Top(const hh::GameObject& go, float multiply) {
    return Pos(go) + hh::Vector3{0, multiply, 0};
}
hh::Vector3 USceneObject::Bottom(const hh::GameObject& go, float multiply) {
    return Pos(go) - hh::Vector3{0, multiply, 0};
}
hh::Vector3 USceneObject::Forward(const hh::GameObject& go, float multiply) {
    return Pos(go) + hh::Vector3{0, 0, multiply};
}
hh::Vector3 USceneObject::Backward(const hh::GameObject& go, float multiply) {
    return Pos(go) - hh::Vector3{0, 0, multiply};
}

float USceneObject::AngleBetweenVectors(const hh::GameObject& go, const hh::GameObject& target) {
    // The 100 only sets the length of the +X arm, which does not affect the angle.
    return hh::Vector3::Angle(Right(go, 100) - Pos(go), Pos(target) - Pos(go));
}

void USceneObject::LookTarget(hh::GameObject& go, const hh::GameObject& target) {
    go.transform().SetRotation(FromToRotation(Pos(go), Pos(target)));
}

int32_t USceneObject::Compare(hh::Vector3, hh::Vector3) {
    return 0;
}
