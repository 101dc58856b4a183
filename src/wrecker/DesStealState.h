#pragma once

#include "platform/core/Ref.h"
#include "wrecker/DesBaseState.h"

class MainChar;

// Runs to one of the items placed in the player's home and takes it, unless the player comes
// home first.
class DesStealState : public DesBaseState {
public:
    hh::Ref<MainChar> mainChar; // cached when the state starts

    void PrepareState() override;
    void UpdateState() override;
};
