#pragma once

#include "neighbours/BaseState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

class NeighBors;

// Runs a neighbour's current state once per frame, except while the game is paused or lost.
class StateMachine : public hh::Behaviour {
public:
    const char* TypeName() const override { return "StateMachine"; }

    std::unique_ptr<BaseState> currentState;
    hh::Ref<NeighBors> neighBor;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Replaces the current state. A state may call this from its own PrepareState or
    // UpdateState and carry on afterwards: the replaced object is kept alive until the next
    // frame's update.
    void ChangeState(std::unique_ptr<BaseState> _newState);
    // Game seconds since the current state began.
    double secondsInState() const;

private:
    // Room for the states replaced within one frame (a change made from PrepareState adds one).
    static constexpr size_t kRetiredReserve = 4;
    std::vector<std::unique_ptr<BaseState>> m_retired;
    double m_stateSince = 0;
};
