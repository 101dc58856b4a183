#include "platform/render/Camera.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace hh {

namespace {
// Keeps points on the camera plane finite.
constexpr float kMinDepth = 1e-6f;
} // namespace

float Camera::aspect() const {
    Vector2 s = Screen::size();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    // Camera space without the transform's scale, as cameras ignore it.
    Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    float depth = std::fabs(local.z) < kMinDepth ? (local.z < 0 ? -kMinDepth : kMinDepth) : local.z;
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    Vector2 screen = Screen::size();
    float nx = local.x / (depth * tanHalf * aspect());
    float ny = local.y / (depth * tanHalf);
    return {(nx + 1.0f) * 0.5f * screen.x, (ny + 1.0f) * 0.5f * screen.y, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Vector2 screen = Screen::size();
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float nx = screen.x > 0 ? s.x / screen.x * 2.0f - 1.0f : 0.0f;
    float ny = screen.y > 0 ? s.y / screen.y * 2.0f - 1.0f : 0.0f;
    Vector3 local{nx * s.z * tanHalf * aspect(), ny * s.z * tanHalf, s.z};
    return transform().position() + transform().rotation() * local;
}

namespace {
// Camera::main's list, asked every frame: kept, and sized at start-up rather than in the frame
// that first asks (the first chase, in play).
std::vector<Camera*> g_cameras = [] {
    std::vector<Camera*> v;
    v.reserve(8);
    return v;
}();
} // namespace

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    if (!w)
        return nullptr;
    w->FindObjectsOfType<Camera>(g_cameras);
    for (Camera* c : g_cameras)
        if (c->isEnabled() && c->CompareTag("MainCamera"))
            return c;
    return nullptr;
}

} // namespace hh
