#pragma once

#include "loot/Obstacles.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Asset.h"

#include <string>
#include <vector>

namespace hh {
class Collider;
class Transform;
} // namespace hh

// A stealable piece of furniture. Carriers hold and drop it; dropped onto a free slot of its kind
// in the player's home it snaps in, and the last one placed wins the level.
class RealObstacles : public hh::Behaviour {
public:
    const char* TypeName() const override { return "RealObstacles"; }

    bool m_isComeBack = false;   // a neighbour is carrying it back
    bool m_atGround = false;     // lies where the player dropped it
    bool m_inPlayerHome = false; // stands in a slot of the home
    std::string ofWhom;          // hostName of the owner's house
    hh::Vector3 oldPos;          // its place in the owner's house
    hh::Quaternion olsRot;
    hh::Vector3 m_HoldingPos; // local, under the carrier's hold point
    hh::Vector3 m_HoldingRot; // Euler degrees, local
    hh::AssetRef<Obstacles> m_Obstacle;
    int m_IndexAtHome = -1; // slot it fills; -1 for none
    bool IsSet = false;     // on the home's list of placed items

    void Start() override;
    void SetOnGround() { m_atGround = true; }
    void ClearOnGround() { m_atGround = false; }
    void SetHolding(hh::Transform* _transfrom);
    // Puts the item down at height 0, upright, facing the heading of `_rotation`.
    void SetDrop(hh::Quaternion _rotation);
    void setCollider(bool _value);
    // The slot test.
    void OnTriggerEnter(hh::Collider& other) override;

private:
    std::vector<hh::Collider*> m_colliderScratch; // setCollider's list, reused
};

// Gives `host` the look of its furniture: the record's model template as a child, unless the
// object already draws something of its own (a mesh renderer on it or below it) or the record
// names no model. Returns the new child, or null.
hh::GameObject* AttachFurnitureModel(hh::Component& host, const Obstacles* record);
