#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {
class ParticleSystem;
}

// A small burst of sparkles when an item snaps into the slot on the same object (its
// MaskObstacles), so that a player sees the slot take it; with `praise`, also a "Nice!" over
// the slot and a light pulse, so that each piece brought home feels like a small win.
class SlotPop : public hh::Behaviour {
public:
    const char* TypeName() const override { return "SlotPop"; }

    hh::Ref<hh::ParticleSystem> burst; // played once per item placed
    int count = 24;                    // particles per pop
    bool praise = false;               // the word over the slot and the light pulse

    void OnEnable() override;
    void OnDisable() override;
    int pops() const { return m_pops; }

private:
    void OnPlaced(int index);
    int m_pops = 0;
};
