/*
 * Owns a neighbour's current state and drives it: Start enters WaitState, and Update runs
 * whichever state ChangeState last installed.
 */
#include "neighbours/StateMachine.h"

#include "flow/GameManager.h"
#include "neighbours/NeighBors.h"
#include "neighbours/WaitState.h"
#include "platform/core/World.h"

void StateMachine::Awake() {
    neighBor = gameObject().GetComponent<NeighBors>();
    m_retired.reserve(kRetiredReserve);
}

void StateMachine::Start() {
    ChangeState(std::make_unique<WaitState>());
}

void StateMachine::Update() {
    // Done before the pause test, so replaced states are freed even while the game is paused.
    m_retired.clear();
    if (!currentState)
        return;
    GameManager* gm = GameManager::I.get();
    if (gm && (gm->IsGamePause() || gm->IsGameLose()))
        return;
    currentState->UpdateState();
}

void StateMachine::ChangeState(std::unique_ptr<BaseState> _newState) {
    if (currentState) {
        currentState->DestroyState();
        m_retired.push_back(std::move(currentState));
    }
    currentState = std::move(_newState);
    // Stamped before PrepareState, so the new state reads 0 seconds there.
    m_stateSince = hh::World::Current().time().time;
    if (currentState) {
        BaseState* state = currentState.get();
        // PrepareState reaches the neighbour through its owner, so this must come first.
        state->owner = this;
        state->PrepareState();
    }
}

double StateMachine::secondsInState() const {
    return hh::World::Current().time().time - m_stateSince;
}
