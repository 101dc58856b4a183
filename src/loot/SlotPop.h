#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {
class ParticleSystem;
}

// A small burst of sparkles when an item snaps into the slot on the same object (its
// MaskObstacles), so that a player sees the slot take it.
class SlotPop : public hh::Behaviour {
public:
    const char* TypeName() const override { return "SlotPop"; }

    hh::Ref<hh::ParticleSystem> burst; // played once per item placed
    int count = 24;                    // particles per pop

    void OnEnable() override;
    void OnDisable() override;
    int pops() const { return m_pops; }

private:
    void OnPlaced(int index);
    int m_pops = 0;
};
