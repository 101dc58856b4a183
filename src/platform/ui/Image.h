#pragma once

#include "platform/data/Asset.h"
#include "platform/ui/Graphic.h"

namespace hh {

// A picture for UI: width and height in pixels of its source file.
class Sprite final : public Asset {
public:
    int width = 0;
    int height = 0;
};

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    const char* TypeName() const override { return "Image"; }

    AssetRef<Sprite> sprite;
    Type type = Type::Simple;
    // Share of a Filled image that is drawn, 0..1. Stored as given; use SetFillAmount to clamp.
    float fillAmount = 1.0f;
    void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
};

} // namespace hh
