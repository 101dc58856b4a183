/*
 * Sweeps a camera between two headings and keeps a marker on the ground it looks at. Awake derives
 * both ends and the ray's layer bit, which the later steps need. Update turns the camera first and
 * casts the ray second. The Rotate coroutine is a separate timed turn that uses none of that
 * state.
 */
#include "hazards/SecurityCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <cmath>

namespace GameAssets::Scripts::Common::GamePlay {

void SecurityCamera::Awake() {
    _originalRotate = transform().eulerAngles();
    const float y = _originalRotate.y;
    // A start heading of 30 gives ends at 300 and 120.
    _leftRotate = ConvertDegree(y - 90);
    _rotate = y + 90;
    _rightRotate = ConvertDegree(y + 90);
    // An empty mask is refused when the data loads; here it simply leaves the ray blind.
    const std::optional<int32_t> layer = GetIndexOfLowestTrueBit(groundLayerMask.value);
    _layerMask = layer ? static_cast<int32_t>(1u << (*layer % 32)) : 0;
}

void SecurityCamera::Update() {
    if (IsHideCamera)
        return;
    Rotate();
    if (!m_objPointRay || !m_objCameraDetect || _layerMask == 0)
        return;
    const hh::Transform& ray = m_objPointRay->transform();
    hh::RaycastHit hit;
    // On a miss, or a hit without the tag, the marker stays where it was.
    if (hh::Physics::Raycast(ray.position(), ray.forward(), hit, hh::Physics::kInfinity, _layerMask) &&
        hit.collider && hit.collider->CompareTag("Ground"))
        m_objCameraDetect->transform().SetPosition(hit.point + hh::Vector3{0, 0.025f, 0});
}

void SecurityCamera::Rotate() {
    // The direction flag lets an end flip the sweep once, although the heading stays inside its
    // window for several frames.
    const float y = transform().eulerAngles().y;
    // Plain differences, no wrap-around: near heading 0 a step can jump the window.
    if (std::fabs(y - _leftRotate) <= 5 && !_isReverse)
        _isReverse = true;
    else if (std::fabs(y - _rightRotate) <= 5 && _isReverse)
        _isReverse = false;
    // Heading 30 and speed 0.5 give 60 degrees per second, or 1.2 in a 0.02 s frame.
    const float step = hh::Time::deltaTime() * (_originalRotate.y + 90) * speed * (_isReverse ? 1.0f : -1.0f);
    hh::Transform& t = transform();
    // Multiplying on the left turns about the world's vertical axis, which keeps the camera's
    // tilt.
    t.SetRotation(hh::Quaternion::Euler({0, step, 0}) * t.rotation());
}

hh::Routine SecurityCamera::Rotate(float directionRotate, float duration) {
    const hh::Quaternion r0 = transform().rotation();
    float timer = 0;
    // A zero duration skips the loop, so there is no division by zero and no turn.
    while (timer < duration) {
        timer += hh::Time::deltaTime();
        transform().SetRotation(r0 * hh::Quaternion::Euler({0, timer / duration * directionRotate, 0}));
        co_await hh::NextFrame{};
    }
}

float SecurityCamera::ConvertDegree(float degree) {
    if (degree < 0)
        return degree + 360;
    if (degree > 360)
        return degree - 360;
    return degree;
}

std::optional<int32_t> SecurityCamera::GetIndexOfLowestTrueBit(int32_t flag) {
    const uint32_t bits = static_cast<uint32_t>(flag);
    for (int32_t i = 0; i < 32; ++i)
        if (bits & (1u << i))
            return i;
    return std::nullopt;
}

} // namespace GameAssets::Scripts::Common::GamePlay
