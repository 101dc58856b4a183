/*
 * Turns the player's departure into a theft and the player's approach into a drop. The departure
 * event starts DesStealState, and Update looks for the player while an item is carried. IsHold and
 * itemWantSteal are shared with the states: the steal state sets them and a drop clears them.
 */
#include "wrecker/Destructor.h"

#include "flow/GameEvents.h"
#include "loot/RealObstacles.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "wrecker/DesMoveState.h"
#include "wrecker/DesStateMachine.h"
#include "wrecker/DesStealState.h"

void Destructor::Awake() {
    agent = GetComponent<hh::NavMeshAgent>();
    desStateMachine = GetComponent<DesStateMachine>();
}

void Destructor::OnEnable() {
    GameEvents::OnPlayerGoOut.Add(this, [this] { OnPlayerGoOut(); });
}

void Destructor::OnDisable() {
    // The subscribed lambda holds this pointer, so it must not outlast the enabled wrecker.
    GameEvents::OnPlayerGoOut.Remove(this);
}

void Destructor::Update() {
    CheckPlayer();
}

void Destructor::OnPlayerGoOut() {
    // A carrier ignores departures, which keeps itemWantSteal on the item in his hands.
    if (IsHold)
        return;
    // One departure in a hundred is let go.
    if (hh::Random::Range(0, 100) <= 0) {
        Debug::Log("i'm good man");
        return;
    }
    if (desStateMachine)
        desStateMachine->ChangeState(std::make_unique<DesStealState>());
}

void Destructor::CheckPlayer() {
    if (!IsHold)
        return;
    if (!hh::Physics::CheckSphere(transform().position(), CheckPlayerRange, watIsPlayer.value))
        return;
    Debug::Log("Player here!");
    if (itemWantSteal)
        if (RealObstacles* item = itemWantSteal->GetComponent<RealObstacles>()) {
            const hh::Transform* body = transform().childCount() > 1 ? transform().GetChild(1) : nullptr;
            item->SetDrop(body ? body->localRotation() : hh::Quaternion::identity());
        }
    // Cleared before the change, or DesMoveState would start with RunningHold and keep going on
    // arrival.
    IsHold = false;
    itemWantSteal = nullptr;
    if (desStateMachine)
        desStateMachine->ChangeState(std::make_unique<DesMoveState>());
}

void Destructor::SetTriggerAnm(const std::string& name) {
    if (m_anim)
        m_anim->SetTrigger(name);
}
