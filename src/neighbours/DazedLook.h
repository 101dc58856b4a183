#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {
class GameObject;
class Transform;
} // namespace hh

// Shows a dazed neighbour (the one on the same object): stars circle over his head and his body
// sways, from the moment the stun takes him until the daze ends.
class DazedLook : public hh::Behaviour {
public:
    const char* TypeName() const override { return "DazedLook"; }

    hh::Ref<hh::Transform> body;   // swayed; its own rotation is put back afterwards
    hh::Ref<hh::GameObject> stars; // shown only while dazed
    float spinSpeed = 240;         // degrees per second of the stars about the vertical

    void LateUpdate() override;
    bool dazed() const { return m_dazed; }

private:
    bool m_dazed = false;
    float m_time = 0;
};
