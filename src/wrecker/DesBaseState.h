#pragma once

class DesStateMachine;

// One state of the wrecker's machine. Every transition creates a fresh state object.
class DesBaseState {
public:
    virtual ~DesBaseState() = default;

    DesStateMachine* owner = nullptr; // set by ChangeState before PrepareState

    virtual void PrepareState() {}
    virtual void UpdateState() {}
    virtual void DestroyState() {}
};
