#include "platform/gl/ShadowView.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

constexpr float kFarestGround = 45.0f; // metres along a ray that misses the ground towards the horizon
constexpr float kDepthRange = 40.0f;   // metres of casters kept in front of and behind the centre

// Where a ray from `eye` meets the ground plane y = 0, at most kFarestGround away.
Vector3 OnGround(Vector3 eye, Vector3 dir) {
    if (dir.y < -1e-4f) {
        float t = std::min(-eye.y / dir.y, kFarestGround);
        if (t > 0)
            return eye + dir * t;
    }
    Vector3 flat{dir.x, 0, dir.z};
    flat = flat.magnitude() > 1e-4f ? flat.normalized() : Vector3::forward();
    return Vector3{eye.x, 0, eye.z} + flat * kFarestGround;
}

// A fixed frame for the light: it never turns with the camera, so snapping in it is stable.
void LightAxes(Vector3 towardsLight, Vector3& right, Vector3& up, Vector3& along) {
    along = (towardsLight * -1.0f).normalized();
    Vector3 ref = std::fabs(along.z) < 0.9f ? Vector3::forward() : Vector3::right();
    right = Vector3::Cross(ref, along).normalized();
    up = Vector3::Cross(along, right).normalized();
}

} // namespace

ShadowView ShadowView::For(const Camera& camera, Vector3 towardsLight, int resolution) {
    return For(camera.transform().position(), camera.transform().rotation(), camera.fieldOfView,
               camera.aspect(), towardsLight, resolution);
}

ShadowView ShadowView::For(Vector3 eye, Quaternion rotation, float fovY, float aspect, Vector3 towardsLight,
                           int resolution) {
    const float ty = std::tan(fovY * 0.5f * Mathf::Deg2Rad), tx = ty * aspect;
    Vector3 forward = rotation * Vector3::forward(), right = rotation * Vector3::right(),
            upAxis = rotation * Vector3::up();
    Vector3 lx, ly, lz;
    LightAxes(towardsLight, lx, ly, lz);
    // The box around the ground the four corners of the view see, across the light.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            Vector3 corner = OnGround(eye, (forward + right * (sx * tx) + upAxis * (sy * ty)).normalized());
            float cx = Vector3::Dot(corner, lx), cy = Vector3::Dot(corner, ly);
            x0 = std::min(x0, cx);
            x1 = std::max(x1, cx);
            y0 = std::min(y0, cy);
            y1 = std::max(y1, cy);
        }
    // Whole metres, so the size only changes when the lens does; casters just outside the view
    // still throw shadows into it.
    float radius = std::ceil(std::max(x1 - x0, y1 - y0) * 0.5f + 1.5f);

    ShadowView v;
    v.right = lx;
    v.up = ly;
    v.radius = radius;
    v.texel = 2.0f * radius / static_cast<float>(std::max(resolution, 1));
    float cx = std::floor((x0 + x1) * 0.5f / v.texel) * v.texel;
    float cy = std::floor((y0 + y1) * 0.5f / v.texel) * v.texel;
    float cz = Vector3::Dot(OnGround(eye, forward), lz);
    v.centre = lx * cx + ly * cy + lz * cz;

    // Rows map world points to clip space: x and y across the square, z along the light.
    Matrix4x4& m = v.viewProj;
    const Vector3 axes[3] = {lx, ly, lz};
    const float offsets[3] = {cx, cy, cz};
    const float scales[3] = {1.0f / radius, 1.0f / radius, 1.0f / kDepthRange};
    for (int r = 0; r < 3; ++r) {
        m.at(r, 0) = axes[r].x * scales[r];
        m.at(r, 1) = axes[r].y * scales[r];
        m.at(r, 2) = axes[r].z * scales[r];
        m.at(r, 3) = -offsets[r] * scales[r];
    }
    m.at(3, 0) = m.at(3, 1) = m.at(3, 2) = 0;
    m.at(3, 3) = 1;
    return v;
}

bool ShadowView::Covers(Vector3 center, Vector3 extents) const {
    Vector3 d = center - this->centre;
    float reach = radius + extents.magnitude();
    return std::fabs(Vector3::Dot(d, right)) <= reach && std::fabs(Vector3::Dot(d, up)) <= reach;
}

} // namespace hh
