#pragma once

#include "neighbours/BaseState.h"
#include "platform/core/Math.h"

// Runs at chase speed to the item (in the thief's hands or on the ground): catches a thief
// who still holds something, otherwise takes the item back.
class ChaseState : public BaseState {
public:
    hh::Vector3 _target;

    void PrepareState() override;
    void UpdateState() override;
    // A chase after a thief cut short (a daze) takes its alarm down; one that reached the item
    // leaves that to the bring-back.
    void DestroyState() override;
    // Something on the thief layers is inside the catch sphere.
    bool CheckStoler() const;

private:
    bool _reachedItem = false;
};
