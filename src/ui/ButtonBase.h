#pragma once

#include "platform/core/Component.h"

// Marks a button of the interface; each one registers itself with the UI manager.
class ButtonBase : public hh::Behaviour {
public:
    const char* TypeName() const override { return "ButtonBase"; }

    void Start() override;
};
