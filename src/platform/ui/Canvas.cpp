/*
 * Works out how a canvas sorts and scales by asking the nearest canvas above it. Scale comes from
 * the root; order comes from the first canvas upward with overrideSorting, or else the root.
 * PlaceOnScreen then writes the root's scale into its Transform.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Transform.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace hh {

Canvas* Canvas::parentCanvas() const {
    Transform* p = transform().parent();
    return p ? p->GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::isRootCanvas() const {
    return parentCanvas() == nullptr;
}

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting)
        return sortingOrder;
    if (const Canvas* p = parentCanvas())
        return p->effectiveSortingOrder();
    return sortingOrder;
}

float Canvas::scaleFactor() const {
    if (const Canvas* p = parentCanvas())
        return p->scaleFactor();
    Vector2 screen = Screen::size();
    Vector2 ref = Screen::referenceResolution();
    // Keeps zero out of the ratios and logarithms below, and out of the division in canvasSize.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    float sx = screen.x / ref.x, sy = screen.y / ref.y;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(sx, sy);
    if (screenMatchMode == ScreenMatchMode::Shrink)
        return std::max(sx, sy);
    // Blending logarithms lets doubling on one axis cancel halving on the other: ratios 2 and 0.5
    // at a match of 0.5 give 1, where a plain mean gives 1.25.
    float lw = std::log2(sx);
    float lh = std::log2(sy);
    return std::pow(2.0f, lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
}

Vector2 Canvas::canvasSize() const {
    float s = scaleFactor();
    return Screen::size() / s;
}

void Canvas::PlaceOnScreen() {
    if (!isRootCanvas())
        return;
    Vector2 screen = Screen::size();
    float s = scaleFactor();
    Transform& t = transform();
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    t.SetRotation(Quaternion::identity());
    t.SetLocalScale({s, s, 1.0f});
}

} // namespace hh
