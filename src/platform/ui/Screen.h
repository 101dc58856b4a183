#pragma once

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace hh {

// The screen of the current world, in pixels (origin bottom-left, as touches are reported).
// The window (or a test) sets it through the world's UiSystem; without one it is the
// project's reference resolution, 1080x1920 portrait.
struct Screen {
    static int width();
    static int height();
    static Vector2 size();
    static Vector2 referenceResolution();
    // Pixels clear of notches and rounded corners; the whole screen unless the window says so.
    static Rect safeArea();
};

} // namespace hh
