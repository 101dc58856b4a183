#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "wrecker/DesBaseState.h"

#include <memory>
#include <vector>

class Destructor;

// Runs the wrecker's current state once per frame, in every game state: he goes on after a
// win or a loss.
class DesStateMachine : public hh::Behaviour {
public:
    const char* TypeName() const override { return "DesStateMachine"; }

    std::unique_ptr<DesBaseState> currentState;
    hh::Ref<Destructor> destructor;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Replaces the current state. The caller may be the replaced state, still running: it is
    // kept alive until the next frame.
    void ChangeState(std::unique_ptr<DesBaseState> _newState);

private:
    // Room for the states replaced within one frame (a change made from PrepareState adds one).
    static constexpr size_t kRetiredReserve = 4;
    std::vector<std::unique_ptr<DesBaseState>> m_retired;
};
