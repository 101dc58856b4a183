/*
 * Starts the wrecker waiting and carries out each change of state: the old one is closed and
 * retired, then the new one is prepared.
 */
#include "wrecker/DesStateMachine.h"

#include "wrecker/DesWaitState.h"
#include "wrecker/Destructor.h"

void DesStateMachine::Awake() {
    destructor = GetComponent<Destructor>();
    m_retired.reserve(kRetiredReserve);
}

void DesStateMachine::Start() {
    ChangeState(std::make_unique<DesWaitState>());
}

void DesStateMachine::Update() {
    // Replaced states are freed here, before this frame's state code runs, not inside their own
    // methods.
    m_retired.clear();
    if (currentState)
        currentState->UpdateState();
}

void DesStateMachine::ChangeState(std::unique_ptr<DesBaseState> _newState) {
    if (currentState) {
        currentState->DestroyState();
        m_retired.push_back(std::move(currentState));
    }
    currentState = std::move(_newState);
    if (currentState) {
        // PrepareState reads owner, so it is set first.
        currentState->owner = this;
        currentState->PrepareState();
    }
}
