#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "player/BaseCharacter.h"

#include <vector>

namespace hh {
class Collider;
class Collision;
class Rigidbody;
} // namespace hh

class ElectricGun;
class PlayerHome;
class RealObstacles;
class UIStart;

// The thief. Steered by touch like a joystick centred where the finger came down, at constant
// speed; picks up what his reach scan finds, drops it when the finger lifts, hides in drums.
class MainChar : public BaseCharacter {
public:
    const char* TypeName() const override { return "MainChar"; }

    static inline hh::Ref<MainChar> Instance;

    hh::Vector3 m_originPos;     // joystick centre, (x, 0, y) screen pixels
    hh::Vector3 m_endPos;        // finger, (x, 0, y) screen pixels
    hh::Vector3 m_lookDirection; // the body faces it
    hh::Vector3 dir;             // unit or zero, y always 0
    float m_MoveSpeed = 10;      // world units per second
    hh::Ref<hh::Rigidbody> m_rb;
    hh::Ref<PlayerHome> home;
    bool m_AtHome = true;
    bool m_isShotting = false;
    hh::Ref<UIStart> _uiStart;
    hh::Ref<hh::Transform> m_Object; // what is held: an item or a gun
    hh::Ref<RealObstacles> m_ro;
    hh::Ref<ElectricGun> m_electricGun;
    std::vector<hh::Ref<RealObstacles>> m_realObstaclesDetected;
    std::vector<hh::Ref<ElectricGun>> m_listGun;
    float m_timeRayOff = 0; // scan pause after a drop, a release or a shot, seconds
    float m_timeCounter = 0;
    float m_timeHidden = 0; // how long a drum hides the player, seconds
    float m_timeCounterHidden = 0;
    bool m_isHidden = false;
    hh::Ref<hh::Transform> m_objDrum;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(hh::Collider& other) override;
    void OnTriggerStay(hh::Collider& other) override;
    void OnCollisionEnter(hh::Collision& collision) override;

    hh::Vector3 MoveDirection();
    void HandleMouseDown();
    void HandleMouse();
    void HandleMouseUp();
    bool CheckOutHome() const;
    void CheckSecurityCamera(hh::Collider& other);
    bool IsHold() const { return m_isHold; }

    void GetReaOb();
    void GetGunSlider();
    hh::Routine GunShoot();
    void OutDrum();

private:
    bool StateLetsMove() const;
    void ReachStep();
    void DropHeldItem();
    void ReleaseTakenItem();
    hh::Vector3 DrumExit(hh::Vector3 drum) const;
};
