#pragma once

#include "platform/core/Math.h"
#include "wrecker/DesBaseState.h"

// Walks to random free points of his play area; idles on arrival unless he carries an item, in
// which case he picks the next point and keeps going.
class DesMoveState : public DesBaseState {
public:
    hh::Vector3 walkPoint;
    bool walkPointSet = false;

    void PrepareState() override;
    void UpdateState() override;
    // Inside the play area and clear of every obstacle layer.
    bool CheckGoodPos(hh::Vector3 _newPos) const;
};
