#pragma once

#include "platform/data/Asset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectOffset.h"

namespace hh {

// A picture for UI: width and height in pixels of its source file.
class Sprite final : public Asset {
public:
    int width = 0;
    int height = 0;
};

// In data the kind is "imageType" ("type" names the component itself):
//   {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
//    "fillAmount": 0.25}
//   {"type": "Image", "imageType": "Sliced", "border": {"left": 12, "right": 12, "top": 12, "bottom": 12}}
class Image final : public Graphic {
public:
    // Tiled is drawn as Simple.
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };
    const char* TypeName() const override { return "Image"; }

    AssetRef<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true; // Radial360: the way the filled wedge grows, as seen on screen
    // Share of a Filled image that is drawn, 0..1. Stored as given; use SetFillAmount to clamp.
    float fillAmount = 1.0f;
    // Sliced: the sprite's unstretched edges in sprite pixels, drawn at that many canvas units
    // times pixelsPerUnitMultiplier (shrunk evenly when the rectangle is smaller than both edges).
    RectOffset border;
    float pixelsPerUnitMultiplier = 1.0f;

    void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
};

} // namespace hh
