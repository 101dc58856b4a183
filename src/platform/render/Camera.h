#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

// A perspective camera looking along its transform's forward (+z), y up. The screen is the
// current world's (Screen::size(), pixels, origin bottom-left); the math needs no window.
class Camera final : public Behaviour {
public:
    const char* TypeName() const override { return "Camera"; }

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f; // metres
    float farClipPlane = 1000.0f;

    // Screen pixels of a world point: x, y from the bottom-left corner, z the distance in
    // front of the camera along its forward axis (negative behind it, where x and y mirror).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The inverse: a pixel and a distance in front of the camera back to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    float aspect() const;
    Matrix4x4 projectionMatrix() const;

    // The first enabled camera on an active object tagged "MainCamera", in creation order.
    static Camera* main();
};

} // namespace hh
