/*
 * Wanders by drawing one random candidate a frame until CheckGoodPos accepts one, then sends the
 * agent there and waits for him to come near. Arrival either clears the point, so that the next
 * frame draws again, or hands over to DesWaitState.
 */
#include "wrecker/DesMoveState.h"

#include "neighbours/PlayArea.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "wrecker/DesStateMachine.h"
#include "wrecker/DesWaitState.h"
#include "wrecker/Destructor.h"

void DesMoveState::PrepareState() {
    Destructor& d = *owner->destructor;
    d.SetTriggerAnm(d.IsHold ? "RunningHold" : "Running");
}

void DesMoveState::UpdateState() {
    Destructor& d = *owner->destructor;
    const hh::Vector3 p = d.transform().position();
    if (!walkPointSet) {
        // One sample a frame, in a window centred on him.
        const float r = d.playArea ? d.playArea->checkMoveRange : 0.0f;
        // The window reaches a full checkMoveRange each way from him, but CheckGoodPos accepts
        // half of it each way from the area's centre. With a range of 10 and both at 0, x is drawn
        // from -10 to 10 and kept from -5 to 5.
        const float x = hh::Random::Range(p.x - r, p.x + r);
        const float z = hh::Random::Range(p.z - r, p.z + r);
        const hh::Vector3 candidate{x, p.y, z};
        if (CheckGoodPos(candidate)) {
            walkPoint = candidate;
            walkPointSet = true;
            if (d.agent)
                d.agent->SetDestination(walkPoint);
        }
        if (!walkPointSet)
            return;
    }
    // A point accepted this frame is tested too, so one less than 2 away counts as reached at
    // once.
    if (hh::Vector3::Distance(p, walkPoint) < 2) {
        if (d.IsHold)
            walkPointSet = false;
        else
            owner->ChangeState(std::make_unique<DesWaitState>());
    }
}

bool DesMoveState::CheckGoodPos(hh::Vector3 _newPos) const {
    const Destructor& d = *owner->destructor;
    if (!d.playArea)
        return false;
    const hh::Vector3 a = d.playArea->transform().position();
    const float half = d.playArea->checkMoveRange / 2;
    if (_newPos.x < a.x - half || _newPos.x > a.x + half || _newPos.z < a.z - half || _newPos.z > a.z + half)
        return false;
    return !hh::Physics::CheckSphere(_newPos, d.checkObsRange, d.watIsObs.value);
}
