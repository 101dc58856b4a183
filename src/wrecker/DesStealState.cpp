/*
 * Picks a random item from the player's home, heads for it each frame and takes it once it is less
 * than 4 away. Taking it updates the home's list, the progress bar and the requirement display,
 * then returns him to DesMoveState as a carrier.
 */
#include "wrecker/DesStealState.h"

#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "loot/RequireUI.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/MainChar.h"
#include "wrecker/DesMoveState.h"
#include "wrecker/DesStateMachine.h"
#include "wrecker/Destructor.h"

void DesStealState::PrepareState() {
    Destructor& d = *owner->destructor;
    mainChar = MainChar::Instance;
    PlayerHome* home = mainChar ? mainChar->home.get() : nullptr;
    const int n = home ? static_cast<int>(home->m_realObstacles.size()) : 0;
    if (n <= 0) {
        Debug::Log("Poor man. Nothing for steal");
        // This state is already retired after the call, so the method must return without choosing
        // an item.
        owner->ChangeState(std::make_unique<DesMoveState>());
        return;
    }
    // Indexing needs the upper bound left out: with n = 3 the draw is 0, 1 or 2.
    RealObstacles* item = home->m_realObstacles[static_cast<size_t>(hh::Random::Range(0, n))].get();
    d.itemWantSteal = item ? &item->transform() : nullptr;
    d.SetTriggerAnm("Running");
}

void DesStealState::UpdateState() {
    Destructor& d = *owner->destructor;
    // If he is also in reach of the item, the change at the end replaces this new DesMoveState
    // with another.
    if (mainChar && mainChar->m_AtHome && !d.IsHold)
        owner->ChangeState(std::make_unique<DesMoveState>());
    // Giving up does not end this frame: a wrecker already beside his item still takes it.
    if (!d.itemWantSteal)
        return;
    const hh::Vector3 target = d.itemWantSteal->position();
    if (d.agent)
        d.agent->SetDestination(target);
    if (hh::Vector3::Distance(d.transform().position(), target) >= 4)
        return;
    RealObstacles* item = d.itemWantSteal->GetComponent<RealObstacles>();
    if (!item)
        return;
    item->m_inPlayerHome = false;
    if (PlayerHome* home = mainChar ? mainChar->home.get() : nullptr) {
        home->RemoveRealObstacles(item);
        home->updateProgressBar();
    }
    if (RequireUI::Instance)
        RequireUI::Instance->UpdateUI(item, false);
    item->SetHolding(&d.transform());
    // Set before the change, because DesMoveState chooses RunningHold from it as it starts.
    d.IsHold = true;
    owner->ChangeState(std::make_unique<DesMoveState>());
}
