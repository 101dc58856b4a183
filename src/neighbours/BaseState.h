#pragma once

#include "platform/core/BlockPool.h"

class StateMachine;

// One state of a neighbour's machine. Every transition creates a fresh state object;
// their memory is pooled, so a change of state in play allocates nothing.
class BaseState : public hh::PooledAllocation {
public:
    virtual ~BaseState() = default;

    StateMachine* owner = nullptr; // set by ChangeState before PrepareState

    virtual void PrepareState() {}
    virtual void UpdateState() {}
    virtual void DestroyState() {}
};
