#pragma once

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace hh {

class Image;

// One corner of an image's triangles: a point in the element's local space (canvas units, the
// pivot at the origin) and where it samples the sprite (0..1, v = 0 at the bottom).
struct UiPoint {
    Vector2 pos;
    Vector2 uv;
};

// The triangles an image draws inside `rect`, three points each, for its kind: Simple (and
// Tiled) one quad; Sliced nine quads whose corners keep their size; Filled the part given by
// fillAmount, cut straight (Horizontal, Vertical) or as a wedge swept about the centre
// (Radial360). Nothing at all when a fill is 0 or the rectangle is empty. Clears `out`.
void BuildImageMesh(const Image& image, const Rect& rect, std::vector<UiPoint>& out);

} // namespace hh
