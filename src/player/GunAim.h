#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/LineRenderer.h"

// What a held stun gun would do: while the thief holds one, a HUD mark says so and a line on
// the ground shows the shot's straight reach from the muzzle, in the hit colour while a
// neighbour is the first thing on it. It only looks: the shot is the gun's own.
class GunAim : public hh::Behaviour {
public:
    const char* TypeName() const override { return "GunAim"; }

    hh::Ref<hh::LineRenderer> m_line; // two points, in world space
    hh::Ref<hh::GameObject> m_mark;   // the HUD mark shown while a gun is held
    hh::Color m_clearColor{1.0f, 1.0f, 1.0f, 0.6f};
    hh::Color m_hitColor{1.0f, 0.15f, 0.1f, 0.9f};
    float m_lift = 0.05f; // metres above the thief's feet, so the line lies on the ground

    void Start() override;
    void LateUpdate() override;
    // Whether the line shows the hit colour: a shot now would meet a neighbour first.
    bool onTarget() const { return _onTarget; }

private:
    void Show(bool shown);
    bool _onTarget = false;
};
