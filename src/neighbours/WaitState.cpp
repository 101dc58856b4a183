/*
 * Keeps a neighbour idle for a random time, then hands over to MoveState.
 */
#include "neighbours/WaitState.h"

#include "neighbours/MoveState.h"
#include "neighbours/NeighBors.h"
#include "neighbours/NeighBorsHome.h"
#include "neighbours/StateMachine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"

void WaitState::PrepareState() {
    NeighBors& n = *owner->neighBor;
    timeWait = hh::Random::Range(mixTime, maxTime);
    n.SetTriggerAnm("Idle");
    if (n.agent)
        n.agent->SetDestination(n.transform().position());
    if (n.home && n.home->floorobstacle && !n.home->floorobstacle->enabled())
        n.home->floorobstacle->set_enabled(true);
}

void WaitState::UpdateState() {
    timeWait -= hh::Time::deltaTime();
    // The change retires this object, which lives on until the machine's next update.
    if (timeWait < 0)
        owner->ChangeState(std::make_unique<MoveState>());
}
