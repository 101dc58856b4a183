#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

// An axis-aligned rectangle in some local space: x, y at its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// The layout of a UI element, kept beside the object's Transform (which the core builds).
// The Transform stays the one truth for where the element is: anchoredPosition is read and
// written through its local position, relative to the anchor point in the parent's rectangle:
//   localPosition.xy = parentRect.min + parentRect.size * (anchorMin + (anchorMax - anchorMin) * pivot)
//                      + anchoredPosition
// so setting the local position, the world position or the anchored position all agree.
// Units are canvas units (reference pixels of 1080x1920 under a root canvas).
// In data, "anchoredPosition" places the element when it wakes (the Transform's x and y are
// replaced; z is kept).
class RectTransform final : public Component {
public:
    const char* TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Size beyond the anchors' span: the full size when both anchors coincide.
    Vector2 sizeDelta{100, 100};
    // Read from data only; see anchoredPosition() for the live value.
    Vector2 initialAnchoredPosition;
    // Anchor to the screen's safe area instead of the whole parent: the parent's rectangle is
    // cut by the screen edges' unsafe strips (notch, rounded corners) before anchoring. Meant
    // for elements whose parent covers the screen, such as a page.
    bool safeArea = false;

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // This element's rectangle in its own local space (the pivot is the origin).
    Rect rect() const;
    // Is a screen point (pixels, origin bottom-left) inside the rectangle as placed on screen?
    bool ContainsScreenPoint(Vector2 screen) const;
    // The four corners on screen (for overlay canvases, world space is screen pixels).
    Vector3 WorldCenter() const;

    void Awake() override;

private:
    Vector2 AnchorReference() const;
    const RectTransform* ParentRect() const;
    // The parent's rectangle that the anchors refer to (cut to the safe area when asked).
    Rect AnchorSpace(const RectTransform& parent) const;
};

} // namespace hh
