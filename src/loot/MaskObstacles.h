#pragma once

#include "loot/Obstacles.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"

class PlayerHome;

// A silhouette slot of the player's home that asks for one kind of furniture. Its trigger
// volume carries the tag "MaskObs"; its mesh renderers draw the silhouette until it is filled.
class MaskObstacles : public hh::Behaviour {
public:
    const char* TypeName() const override { return "MaskObstacles"; }

    hh::Ref<PlayerHome> home;
    hh::AssetRef<Obstacles> m_Obstacle;
    bool GotRealObstacle = false; // nothing reads it
    int m_IndexAtHome = -1;       // numbered by the home on its creation

    // Puts up the furniture's model, drawn see-through, unless the slot has its own renderers.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Hides the silhouette when the item placed went into this slot.
    void OnRealObsDown(int _index);
};
