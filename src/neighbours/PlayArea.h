#pragma once

#include "platform/core/Component.h"

// The square the home wrecker roams, centred on this object.
class PlayArea : public hh::Behaviour {
public:
    const char* TypeName() const override { return "PlayArea"; }

    float checkMoveRange = 0; // side length, world units
};
