/*
 * Edits a line's points with their indices checked, and derives the world box of the drawn strip
 * from those points and the wider of the two end widths.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <string>

namespace hh {

void LineRenderer::set_positionCount(int count) {
    // A negative count is taken as 0, since cast straight to size_t it would ask for a huge
    // vector.
    positions.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Write("LineRenderer.SetPosition: index " + std::to_string(index) +
                   " out of bounds (positionCount " + std::to_string(positionCount()) + ") on " + name());
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        return {};
    return positions[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

Aabb LineRenderer::bounds() const {
    if (positions.empty())
        return Renderer::bounds();
    // Starting at the first point, not at zero, keeps the world origin from stretching the box.
    Vector3 lo = WorldPosition(0), hi = lo;
    for (int i = 1; i < positionCount(); ++i) {
        Vector3 w = WorldPosition(i);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    // The strip reaches half its widest width past the points.
    float pad = 0.5f * std::max(std::fabs(startWidth), std::fabs(endWidth));
    // Widths of 0.2 and 0.6 pad every axis by 0.3, as a camera-facing strip can spread in any
    // direction.
    Vector3 padding{pad, pad, pad};
    return Aabb::FromMinMax(lo - padding, hi + padding);
}

} // namespace hh
