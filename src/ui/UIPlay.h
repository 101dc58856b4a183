#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "ui/CanvasAnim.h"

// The panel shown during play: its bar eases towards the share of the home already furnished,
// and it carries an on-screen joystick (ring and knob) that something may show and move.
class UIPlay : public hh::Behaviour {
public:
    const char* TypeName() const override { return "UIPlay"; }

    hh::Ref<hh::GameObject> borderJoyStick; // the ring
    hh::Ref<hh::GameObject> circleJoyStick; // the knob
    float offsetJoyStick = 20;              // knob distance from the ring's centre, panel units
    hh::Ref<CanvasAnim> m_anim;
    hh::Ref<hh::Image> progressFill;
    float lerpSpeed = 3; // per second

    void OnEnable() override;
    void LateUpdate() override { HandleBar(); }
    void SetProgressBar(float amount) { _currentFill = amount; }
    // Exponential approach: each frame covers frame time x lerpSpeed of the way (all of it at 1).
    void HandleBar();

    void ActivateJoyStick(hh::Vector3 _Pos);
    void UpdateJoyStick(hh::Vector3 _pos, hh::Vector3 _direction);
    void DeActivateJoyStick();

    float currentFill() const { return _currentFill; }

private:
    float _currentFill = 0; // target, 0 to 1
};
