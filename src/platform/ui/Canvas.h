#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

// A surface of UI drawn over the scene. A root canvas (no canvas above it) covers the screen:
// the UiSystem places it at the screen centre and scales it from the reference resolution
// (1080x1920) by screenMatchMode, so world positions under it are screen pixels. A nested canvas
// sorts with its parent unless overrideSorting is set.
class Canvas final : public Behaviour {
public:
    // How a root canvas scales the reference layout to the screen. Expand keeps the whole
    // reference rectangle on screen (a landscape window or a tall phone gets more room on one
    // axis, never less); Shrink fills the screen with it and crops the longer axis.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    const char* TypeName() const override { return "Canvas"; }

    int sortingOrder = 0; // higher draws on top and receives touches first
    bool overrideSorting = false;
    // 0 scales by width, 1 by height, in between a blend (logarithmic, as usual for UI).
    float matchWidthOrHeight = 0.0f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    bool isRootCanvas() const;
    // The order this canvas actually sorts by.
    int effectiveSortingOrder() const;
    // Canvas units per screen pixel, inverted: screen pixels per canvas unit.
    float scaleFactor() const;
    // The size of a root canvas in canvas units (the screen divided by the scale factor).
    Vector2 canvasSize() const;
    // The nearest enabled-or-not canvas above this one, or null.
    Canvas* parentCanvas() const;
    // A root canvas: centre on the screen, scaled by scaleFactor, unrotated. No-op otherwise.
    void PlaceOnScreen();

    void Awake() override { PlaceOnScreen(); }
};

} // namespace hh
