#pragma once

#include "ui/CanvasAnim.h"

// Switches the panel on and off at once.
class ActiveAnim : public CanvasAnim {
public:
    const char* TypeName() const override { return "ActiveAnim"; }

    void AnimOn() override;
    void AnimOff() override;
};
