#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

// Something drawn on a canvas: it has a colour and, when raycastTarget is set, takes touches
// (blocking whatever lies below it).
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

} // namespace hh
