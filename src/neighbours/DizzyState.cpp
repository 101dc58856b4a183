/*
 * Halts the agent, hides the cone and counts timeDizzy down; when it runs out, the cone returns
 * and MoveState starts. If he was after an item, entry also drops it and clears the chase's flags
 * and references.
 */
#include "neighbours/DizzyState.h"

#include "loot/RealObstacles.h"
#include "neighbours/MoveState.h"
#include "neighbours/NeighBors.h"
#include "neighbours/StateMachine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace GameAssets::Scripts::NeightBors {

void DizzyState::PrepareState() {
    NeighBors& n = *owner->neighBor;
    // Speed 0 holds him even if the agent still has a destination; MoveState sets the patrol speed
    // again.
    if (n.agent)
        n.agent->speed = 0;
    _timeDizzy = n.timeDizzy;
    n.SetTriggerAnm("Idle");
    n.ShowFieldOfView(false);
    if (!n.stolenItem)
        return;
    if (RealObstacles* item = n.stolenItem->gameObject().GetComponent<RealObstacles>()) {
        hh::Transform* body = n.transform().childCount() > 1 ? n.transform().GetChild(1) : nullptr;
        item->SetDrop(body ? body->localRotation() : hh::Quaternion{});
        item->m_isComeBack = false;
    }
    // The neighbour's scan stops while either flag is set, so these must be cleared for him to
    // notice thieves and items after the daze.
    n.GotStealer = false;
    n.GotOldObject = false;
    n.stealer = nullptr;
    n.stolenItem = nullptr;
}

void DizzyState::UpdateState() {
    NeighBors& n = *owner->neighBor;
    _timeDizzy -= hh::Time::deltaTime();
    Debug::Log("dizzy time");
    if (_timeDizzy > 0)
        return;
    n.ShowFieldOfView(true);
    owner->ChangeState(std::make_unique<MoveState>());
}

} // namespace GameAssets::Scripts::NeightBors
