#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class UIPlay;

// Shows the play HUD's joystick while the player steers: the ring where the finger came down
// and the knob pushed towards where the finger is now, the way the thief runs. The steering
// itself does not touch the HUD, so this watches the same touch and drives the HUD's ring.
class JoyStickFeedback : public hh::Behaviour {
public:
    const char* TypeName() const override { return "JoyStickFeedback"; }

    hh::Ref<UIPlay> m_uiPlay; // the HUD that owns the ring; this object's when left empty
    // Screen pixels the finger must move before the knob leaves the centre.
    float deadZone = 4;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool showing() const { return m_showing; }

private:
    void Hide();
    bool m_showing = false;
    hh::Vector2 m_down;
};
