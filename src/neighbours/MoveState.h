#pragma once

#include "neighbours/BaseState.h"
#include "platform/core/Math.h"

#include <optional>

// Walks to a random free point of the house's patrol square, then idles.
class MoveState : public BaseState {
public:
    hh::Vector3 walkPoint;
    bool walkPointSet = false;

    // A point the agent cannot get within 1 unit of (cut off by walls, off the navmesh) would
    // hold him here for good: a walk in which he has stood (nearly) still this long ends as if he
    // had arrived. Walking round an obstacle moves him, so a detour is never cut short.
    static constexpr float kGiveUpSeconds = 3.0f;
    static constexpr float kProgress = 0.5f; // units moved that count as progress

    void PrepareState() override;
    void UpdateState() override;
    // Inside the patrol square and clear of the lowest obstacle layer.
    bool CheckGoodPos(hh::Vector3 _newPos) const;

    static std::optional<int> GetIndexOfLowestTrueBit(int flag);

private:
    bool _watching = false; // _stillAt is set
    hh::Vector3 _stillAt;
    float _stalledFor = 0;
};
