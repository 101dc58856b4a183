#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace hh {

const RectTransform* RectTransform::ParentRect() const {
    Transform* p = transform().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent)
        return {};
    Rect pr = parent->rect();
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
    if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
        size = c->canvasSize();
    } else if (const RectTransform* parent = ParentRect()) {
        Rect pr = parent->rect();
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
