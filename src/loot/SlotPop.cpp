/*
 * Listens for placement events while enabled; when the index matches the slot on its own object,
 * it counts a pop and emits the particles.
 */
#include "loot/SlotPop.h"

#include "flow/GameEvents.h"
#include "loot/MaskObstacles.h"
#include "platform/render/ParticleSystem.h"

void SlotPop::OnEnable() {
    GameEvents::OnRealObsDown.Add(this, [this](int index) { OnPlaced(index); });
}

void SlotPop::OnDisable() {
    GameEvents::OnRealObsDown.Remove(this);
}

void SlotPop::OnPlaced(int index) {
    MaskObstacles* slot = GetComponent<MaskObstacles>();
    if (!slot || slot->m_IndexAtHome != index)
        return;
    ++m_pops;
    if (burst)
        burst->Emit(count);
}
