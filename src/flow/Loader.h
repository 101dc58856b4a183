#pragma once

#include "platform/core/Component.h"

// A button target that reloads the play scene.
class Loader : public hh::Behaviour {
public:
    const char* TypeName() const override { return "Loader"; }
    void LoadActiveScene();
};
