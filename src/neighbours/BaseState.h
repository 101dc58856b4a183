#pragma once

class StateMachine;

// One state of a neighbour's machine. Every transition creates a fresh state object.
class BaseState {
public:
    virtual ~BaseState() = default;

    StateMachine* owner = nullptr; // set by ChangeState before PrepareState

    virtual void PrepareState() {}
    virtual void UpdateState() {}
    virtual void DestroyState() {}
};
