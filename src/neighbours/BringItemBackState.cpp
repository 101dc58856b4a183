/*
 * Follows a chase that reached its item: the neighbour takes hold of it, walks to the place it had
 * in his house, drops it there and restores its stored pose. PrepareState also undoes a placement
 * in the player's home and ends the alarm the chase raised. UpdateState renews the destination
 * until he is within 1 unit of the target, then hands over to MoveState.
 */
#include "neighbours/BringItemBackState.h"

#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "loot/RequireUI.h"
#include "neighbours/MoveState.h"
#include "neighbours/NeighBors.h"
#include "neighbours/NeighBorsHome.h"
#include "neighbours/StateMachine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/MainChar.h"
#include "services/AudioManager.h"
#include "ui/UIManager.h"

namespace {
RealObstacles* ItemOf(const NeighBors& n) {
    return n.stolenItem ? n.stolenItem->gameObject().GetComponent<RealObstacles>() : nullptr;
}
} // namespace

void BringItemBackState::PrepareState() {
    NeighBors& n = *owner->neighBor;
    if (n.agent) {
        n.agent->speed = n.BaseSpeed;
        n.agent->angularSpeed = n.BaseAngularSpeed;
        n.agent->acceleration = n.Baseacceleration;
    }
    n.SetTriggerAnm("RunningHold");
    RealObstacles* item = ItemOf(n);
    if (!item)
        return;
    item->SetHolding(&n.transform());
    item->ClearOnGround();
    target = item->oldPos;
    if (item->m_IndexAtHome >= 0) {
        // Taken back out of a slot: the home and the panel count it as missing again.
        MainChar* thief = n.stealer ? n.stealer->gameObject().GetComponent<MainChar>() : nullptr;
        // The thief's own home comes first; the scene's PlayerHome serves when there is no thief
        // or he has no home set.
        PlayerHome* playerHome = thief && thief->home ? thief->home.get() : PlayerHome::I();
        if (playerHome)
            playerHome->RemoveRealObstacles(item);
        if (RequireUI::Instance)
            RequireUI::Instance->UpdateUI(item, false);
    }
    // ChaseState leaves the alert and the warning loop running when it reaches the item, so they
    // end here. A chase without a thief starts neither.
    if (n.stealer) {
        if (UIManager* ui = UIManager::I())
            ui->DestroyAlertPlayer();
        if (AudioManager* audio = AudioManager::I())
            audio->StopLoop();
    }
}

void BringItemBackState::UpdateState() {
    NeighBors& n = *owner->neighBor;
    RealObstacles* item = ItemOf(n);
    if (!item)
        return;
    if (n.agent)
        n.agent->SetDestination(target);
    if (hh::Vector3::Distance(n.transform().position(), target) >= 1)
        return;
    item->m_inPlayerHome = false;
    hh::Transform* body = n.transform().childCount() > 1 ? n.transform().GetChild(1) : nullptr;
    item->SetDrop(body ? body->localRotation() : hh::Quaternion{});
    if (n.home)
        item->transform().SetParent(&n.home->transform());
    // SetDrop sets its own height and heading, so the stored pose is written after it; in the
    // other order the drop would overwrite it.
    item->transform().SetPosition(item->oldPos);
    item->transform().SetRotation(item->olsRot);
    // From here on only the locals n and item are used, none of this state's own fields, because
    // the machine has moved on to another state.
    owner->ChangeState(std::make_unique<MoveState>());
    n.ShowFieldOfView(true);
    item->m_isComeBack = false;
    n.GotStealer = false;
    n.GotOldObject = false;
    n.stealer = nullptr;
    n.stolenItem = nullptr;
}
