#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Spins its object about the vertical axis at 100 degrees per second, keeping its tilt.
class Rotate : public hh::Behaviour {
public:
    const char* TypeName() const override { return "Rotate"; }

    hh::Vector3 angle; // Euler degrees given every frame; y grows without wrapping

    void Start() override;
    void Update() override;
};
