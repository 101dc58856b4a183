#pragma once

#include "neighbours/BaseState.h"

namespace GameAssets::Scripts::NeightBors {

// A stunned neighbour: stands still with no cone for timeDizzy seconds, drops whatever item he
// was after, then patrols again.
class DizzyState : public BaseState {
public:
    float _timeDizzy = 0; // seconds of daze left

    void PrepareState() override;
    void UpdateState() override;
};

} // namespace GameAssets::Scripts::NeightBors
