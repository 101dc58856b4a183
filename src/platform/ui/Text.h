#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace hh {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label. fontSize in canvas units (reference pixels).
class Text final : public Graphic {
public:
    const char* TypeName() const override { return "Text"; }

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

} // namespace hh
