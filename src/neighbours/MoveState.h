#pragma once

#include "neighbours/BaseState.h"
#include "platform/core/Math.h"

#include <optional>

// Walks to a random free point of the house's patrol square, then idles.
class MoveState : public BaseState {
public:
    hh::Vector3 walkPoint;
    bool walkPointSet = false;

    void PrepareState() override;
    void UpdateState() override;
    // Inside the patrol square and clear of the lowest obstacle layer.
    bool CheckGoodPos(hh::Vector3 _newPos) const;

    static std::optional<int> GetIndexOfLowestTrueBit(int flag);
};
