/*
 * Derives an element's rectangle from its anchors, pivot and sizeDelta, and converts between
 * anchored and local positions. rect() asks the parent's rect() in turn, ending at a root canvas
 * or where the parent has no RectTransform. Nothing is cached, so a resized ancestor shows in the
 * next call. Position differs: the local position is what is stored, so after a parent resize
 * anchoredPosition() may read differently until it is set again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace hh {

const RectTransform* RectTransform::ParentRect() const {
    Transform* p = transform().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::AnchorSpace(const RectTransform& parent) const {
    Rect pr = parent.rect();
    if (!safeArea)
        return pr;
    const Canvas* canvas = parent.GetComponentInParent<Canvas>();
    while (canvas && canvas->parentCanvas())
        canvas = canvas->parentCanvas();
    // Screen measures in pixels while the parent's rectangle is in canvas units, so the root's
    // scale converts: a 60 pixel strip at scale 2 cuts 30 units.
    float s = canvas ? canvas->scaleFactor() : 1.0f;
    if (s <= 0)
        return pr;
    Vector2 screen = Screen::size();
    Rect safe = Screen::safeArea();
    float left = safe.x / s, bottom = safe.y / s;
    float right = (screen.x - safe.max().x) / s, top = (screen.y - safe.max().y) / s;
    return {pr.x + left, pr.y + bottom, std::max(0.0f, pr.width - left - right),
            std::max(0.0f, pr.height - bottom - top)};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent)
        return {};
    Rect pr = AnchorSpace(*parent);
    // Coinciding anchors give that anchor whatever the pivot; anchors 0 and 1 with pivot 0.5 give
    // the parent's middle.
    Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
              anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = transform().localPosition();
    return Vector2{lp.x, lp.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector2 ref = AnchorReference();
    Vector3 lp = transform().localPosition();
    transform().SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    // A root canvas takes its size from the screen, ignoring sizeDelta and anchors.
    if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
        size = c->canvasSize();
    } else if (const RectTransform* parent = ParentRect()) {
        Rect pr = AnchorSpace(*parent);
        size.x += pr.width * (anchorMax.x - anchorMin.x);
        size.y += pr.height * (anchorMax.y - anchorMin.y);
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector3 local = transform().InverseTransformPoint({screen.x, screen.y, transform().position().z});
    return rect().Contains({local.x, local.y});
}

Vector3 RectTransform::WorldCenter() const {
    Vector2 c = rect().center();
    return transform().TransformPoint({c.x, c.y, 0});
}

void RectTransform::Awake() {
    SetAnchoredPosition(initialAnchoredPosition);
}

} // namespace hh
