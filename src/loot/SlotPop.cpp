/*
 * While enabled, listens for placed items and answers only for the slot on its own object. A match
 * is counted and emits the burst; praise then adds the pulse and the popup.
 */
#include "loot/SlotPop.h"

#include "flow/GameEvents.h"
#include "helper/Vibrate.h"
#include "loot/MaskObstacles.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "ui/ScreenPopup.h"
#include "ui/UIManager.h"

void SlotPop::OnEnable() {
    // Registered under this, the same key OnDisable uses to remove it.
    GameEvents::OnRealObsDown.Add(this, [this](int index) { OnPlaced(index); });
}

void SlotPop::OnDisable() {
    GameEvents::OnRealObsDown.Remove(this);
}

void SlotPop::OnPlaced(int index) {
    MaskObstacles* slot = GetComponent<MaskObstacles>();
    if (!slot || slot->m_IndexAtHome != index)
        return;
    // Counted before the burst and praise tests, so pops() rises even with neither set.
    ++m_pops;
    if (burst)
        burst->Emit(count);
    if (!praise)
        return;
    Varnok::Helper::Vibrate::Light();
    // Without the pages (a test scene) the word has nowhere to go.
    UIManager* ui = UIManager::I();
    if (!ui)
        return;
    if (!ui->combatCanvas) {
        Debug::Log("SlotPop: the UIManager has no combat canvas for the praise");
        return;
    }
    ScreenPopup::Spawn(transform(), &ui->combatCanvas->transform());
}
