#pragma once

#include "platform/core/BlockPool.h"

class DesStateMachine;

// One state of the wrecker's machine. Every transition creates a fresh state object;
// their memory is pooled, so a change of state in play allocates nothing.
class DesBaseState : public hh::PooledAllocation {
public:
    virtual ~DesBaseState() = default;

    DesStateMachine* owner = nullptr; // set by ChangeState before PrepareState

    virtual void PrepareState() {}
    virtual void UpdateState() {}
    virtual void DestroyState() {}
};
