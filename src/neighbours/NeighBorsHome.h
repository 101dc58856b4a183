#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace hh {
class NavMeshObstacle;
}
class Floor;
class RealObstacles;

// A neighbour's house: names its owner on every item under it and gives the square the
// neighbour patrols.
class NeighBorsHome : public hh::Behaviour {
public:
    const char* TypeName() const override { return "NeighBorsHome"; }

    std::string hostName;
    // Off while the neighbour chases, so he may run across his own floor; on again when he idles.
    hh::Ref<hh::NavMeshObstacle> floorobstacle;
    std::vector<hh::Ref<RealObstacles>> m_RealObstacles;
    float checkMoveRange = 0; // side of the patrol square centred on this object
    // The house's floor marker, looked up on creation; kept for tools, the game never reads it.
    hh::Ref<Floor> floor;

    void Awake() override;
    // Stamps hostName on the items active under the house now; inactive ones keep their owner.
    void Start() override;
};
