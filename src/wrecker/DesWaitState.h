#pragma once

#include "wrecker/DesBaseState.h"

// Stands still for a random while, then wanders.
class DesWaitState : public DesBaseState {
public:
    float mixTime = 0.5f; // shortest wait, seconds
    float maxTime = 2.5f; // longest wait, seconds
    float timeWait = -1;  // seconds left, drawn when the state starts

    void PrepareState() override;
    void UpdateState() override;
};
