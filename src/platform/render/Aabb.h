#pragma once

#include "platform/core/Math.h"

namespace hh {

// Axis-aligned box in metres, as meshes and renderers report their extent. Same shape as the
// physics layer's bounds, kept here so rendering does not depend on physics.
struct Aabb {
    Vector3 center;
    Vector3 extents; // half the size on each axis
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    static Aabb FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    bool Contains(Vector3 p, float tolerance = 1e-5f) const {
        Vector3 d = p - center;
        return std::fabs(d.x) <= extents.x + tolerance && std::fabs(d.y) <= extents.y + tolerance &&
               std::fabs(d.z) <= extents.z + tolerance;
    }
    // The world box around this local box seen through `m` (its eight corners transformed).
    Aabb Transformed(const Matrix4x4& m) const {
        Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (int i = 0; i < 8; ++i) {
            Vector3 c{i & 1 ? extents.x : -extents.x, i & 2 ? extents.y : -extents.y,
                      i & 4 ? extents.z : -extents.z};
            Vector3 w = m.MultiplyPoint3x4(center + c);
            lo = Vector3::Min(lo, w);
            hi = Vector3::Max(hi, w);
        }
        return FromMinMax(lo, hi);
    }
    bool operator==(const Aabb&) const = default;
};

} // namespace hh
