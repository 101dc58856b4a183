/*
 * Tries random points until one lies in the patrol square and is clear of obstacles, walks there
 * and hands over to WaitState on arrival. A stall watch ends the walk the same way when he stops
 * making headway. Without a home or an obstacle layer no point passes, and he stays in this state,
 * trying again each frame.
 */
#include "neighbours/MoveState.h"

#include "neighbours/NeighBors.h"
#include "neighbours/NeighBorsHome.h"
#include "neighbours/StateMachine.h"
#include "neighbours/WaitState.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"

void MoveState::PrepareState() {
    NeighBors& n = *owner->neighBor;
    if (n.agent) {
        n.agent->speed = n.BaseSpeed;
        n.agent->angularSpeed = n.BaseAngularSpeed;
        n.agent->acceleration = n.Baseacceleration;
    }
    n.SetTriggerAnm("Running");
}

void MoveState::UpdateState() {
    NeighBors& n = *owner->neighBor;
    const hh::Vector3 p = n.transform().position();
    if (!walkPointSet) {
        // One sample a frame. The window sits 10 units towards +x and +z of the neighbour, so
        // near those edges of his square most samples fall outside it.
        const float r = n.home ? n.home->checkMoveRange : 0.0f;
        // With p.x at 0 and a range of 20 the sample lies between -10 and 30, while a house at x 0
        // accepts -10 to 10.
        const float x = hh::Random::Range(p.x + 10 - r, p.x + 10 + r);
        const float z = hh::Random::Range(p.z + 10 - r, p.z + 10 + r);
        const hh::Vector3 candidate{x, p.y, z};
        if (CheckGoodPos(candidate)) {
            walkPoint = candidate;
            walkPointSet = true;
            if (n.agent)
                n.agent->SetDestination(walkPoint);
        }
        if (!walkPointSet)
            return;
    }
    if (hh::Vector3::Distance(p, walkPoint) < 1) {
        owner->ChangeState(std::make_unique<WaitState>());
        return;
    }
    // Progress is measured from the last mark, not from frame to frame, so slow movement adds up:
    // in steps of 0.2 units straight ahead, the third passes kProgress, moves the mark and
    // restarts the timer.
    if (!_watching || hh::Vector3::Distance(p, _stillAt) >= kProgress) {
        _watching = true;
        _stillAt = p;
        _stalledFor = 0;
        return;
    }
    _stalledFor += hh::Time::deltaTime();
    if (_stalledFor >= kGiveUpSeconds)
        owner->ChangeState(std::make_unique<WaitState>());
}

bool MoveState::CheckGoodPos(hh::Vector3 _newPos) const {
    const NeighBors& n = *owner->neighBor;
    if (!n.home)
        return false;
    const hh::Vector3 h = n.home->transform().position();
    const float half = n.home->checkMoveRange / 2;
    if (_newPos.x < h.x - half || _newPos.x > h.x + half || _newPos.z < h.z - half || _newPos.z > h.z + half)
        return false;
    // An empty mask rejects the point instead of accepting it untested.
    const std::optional<int> layer = GetIndexOfLowestTrueBit(n.watIsObs.value);
    if (!layer)
        return false;
    // A mask of 12 has bits 2 and 3 set; the lowest is 2, so the sphere is tested against 1 << 2,
    // which is 4.
    return !hh::Physics::CheckSphere(_newPos, n.checkObsRange, 1 << *layer);
}

std::optional<int> MoveState::GetIndexOfLowestTrueBit(int flag) {
    if (flag == 0)
        return std::nullopt;
    // Unsigned, so that bit 31 is tested like the others, without the sign getting in the way.
    const unsigned bits = static_cast<unsigned>(flag);
    for (int i = 0; i < 32; ++i)
        if (bits & (1u << i))
            return i;
    return std::nullopt;
}
