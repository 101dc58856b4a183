/*
 * Checks the game state in each late update and emits the bursts once, at the first win it sees.
 */
#include "loot/WinConfetti.h"

#include "flow/GameManager.h"
#include "platform/render/ParticleSystem.h"

void WinConfetti::LateUpdate() {
    if (m_thrown || !GameManager::I || !GameManager::I->IsGameWin())
        return;
    m_thrown = true;
    for (const hh::Ref<hh::ParticleSystem>& b : bursts)
        if (b)
            b->Emit(count);
}
