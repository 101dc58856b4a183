#pragma once

#include "platform/core/ProjectSettings.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/BaseCharacter.h"

#include <string>

namespace hh {
class NavMeshAgent;
}
class DesStateMachine;
class PlayArea;

// The home wrecker: each time the player leaves home he usually goes for one of the items
// placed there, takes it out and wanders off with it until the player catches up with him.
class Destructor : public BaseCharacter {
public:
    const char* TypeName() const override { return "Destructor"; }

    hh::Ref<PlayArea> playArea; // the square he wanders in
    bool IsHold = false;        // carrying a stolen item
    hh::Ref<hh::NavMeshAgent> agent;
    float checkObsRange = 0;    // obstacle radius around a candidate wander point
    hh::LayerMask watIsObs;     // obstacle layers of that test, all of them
    float CheckPlayerRange = 0; // the player this close makes him drop his item
    hh::LayerMask watIsPlayer;
    hh::Ref<DesStateMachine> desStateMachine;
    hh::Ref<hh::Transform> itemWantSteal; // the item he goes for or carries

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPlayerGoOut();
    void CheckPlayer();
    void SetTriggerAnm(const std::string& name);
};
