#pragma once

#include "neighbours/BaseState.h"
#include "platform/core/Math.h"

class RealObstacles;

// Carries the item at patrol speed to where it stood when the level began and puts it back.
class BringItemBackState : public BaseState {
public:
    hh::Vector3 target;           // the item's start position
    RealObstacles* _ro = nullptr; // unused

    void PrepareState() override;
    void UpdateState() override;
};
