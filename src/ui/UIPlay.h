#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

// The panel shown during play; its bar eases towards the share of the home already furnished.
class UIPlay : public hh::Behaviour {
public:
    const char* TypeName() const override { return "UIPlay"; }

    hh::Ref<hh::Image> progressFill;
    float lerpSpeed = 3; // per second

    void LateUpdate() override { HandleBar(); }
    void SetProgressBar(float amount) { _currentFill = amount; }
    void HandleBar();

    float currentFill() const { return _currentFill; }

private:
    float _currentFill = 0; // target, 0 to 1
};
