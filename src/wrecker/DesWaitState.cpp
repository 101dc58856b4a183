/*
 * Keeps the wrecker in place for a random time, 0.5 to 2.5 seconds by default, then switches to
 * DesMoveState.
 */
#include "wrecker/DesWaitState.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "wrecker/DesMoveState.h"
#include "wrecker/DesStateMachine.h"
#include "wrecker/Destructor.h"

void DesWaitState::PrepareState() {
    Destructor& d = *owner->destructor;
    timeWait = hh::Random::Range(mixTime, maxTime);
    // His own position replaces the destination left by the previous state, which would otherwise
    // keep him walking.
    if (d.agent)
        d.agent->SetDestination(d.transform().position());
    d.SetTriggerAnm("Idle");
}

void DesWaitState::UpdateState() {
    timeWait -= hh::Time::deltaTime();
    if (timeWait < 0)
        owner->ChangeState(std::make_unique<DesMoveState>());
}
