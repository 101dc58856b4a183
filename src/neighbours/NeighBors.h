#pragma once

#include "helper/MFieldOfView.h"
#include "neighbours/BaseState.h"
#include "platform/core/Component.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"

#include <memory>
#include <string>
#include <vector>

namespace hh {
class Animator;
class Material;
class NavMeshAgent;
class Transform;
} // namespace hh
class MainChar;
class NeighBorsHome;
class RealObstacles;
class StateMachine;

// A neighbour guarding one house. Each frame he looks through his cone for a thief carrying
// one of his items, or for one of his items lying dropped, and hands the chase to his states.
class NeighBors : public hh::Behaviour {
public:
    const char* TypeName() const override { return "NeighBors"; }

    hh::Ref<NeighBorsHome> home;
    hh::Ref<hh::NavMeshAgent> agent;
    float checkObsRange = 0;  // clearance a patrol point needs from obstacles
    hh::LayerMask watIsObs;   // obstacle layers; the patrol test uses only the lowest one
    float chaseSpeed = 3.5f;  // m/s while chasing
    float AngularSpeed = 200; // degrees per second while chasing
    float acceleration = 28;  // m/s² while chasing
    float timeDizzy = 5;      // seconds a stunned neighbour stays dazed
    float BaseSpeed = 0;      // the agent's values as the level set them, for patrol and carry
    float BaseAngularSpeed = 0;
    float Baseacceleration = 0;
    float checkStealerRanger = 5; // catch radius
    hh::LayerMask watIsStealer;   // layers of the catch test
    hh::Ref<hh::Transform> stolenItem;
    hh::Ref<hh::Transform> stealer;
    std::vector<hh::Ref<MainChar>> mainChars; // latest thief scan of the cone
    bool GotStealer = false;
    bool GotOldObject = false;
    hh::Ref<Varnok::Helper::MFieldOfView> m_fieldOfView;
    hh::Ref<hh::Animator> m_anim;
    hh::AssetRef<hh::Material> fieldOfViewMaterialDetectPlayer;    // the cone while a thief is chased
    hh::AssetRef<hh::Material> fieldOfViewMaterialNonDetectPlayer; // the calm cone
    hh::Ref<StateMachine> stateMachine;
    bool _isHideFieldOfView = false;
    // True while the cone wears the look of a spotted thief.
    bool m_detectLook = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ChangeState(std::unique_ptr<BaseState> _newState);
    void ShowFieldOfView(bool enable);
    void ChangeFieldOfViewMaterial(bool isPlayer);
    void SetTriggerAnm(const std::string& _newAnim);

    // Both checks look at one fan: between them the world cannot change, since the thief
    // check either changes nothing or starts a chase, which makes the item check stop at once.
    void CheckStealer(const std::vector<hh::Collider*>& fan);
    void CheckOldObject(const std::vector<hh::Collider*>& fan);

private:
    std::vector<MainChar*> m_charScratch;
    std::vector<RealObstacles*> m_itemScratch;
};
