#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

#include <optional>

namespace hh {
class Camera;
}

// The play camera: trails the player at a fixed offset while the level is being prepared or
// played, keeps the rotation the scene gives it, and plays the confetti of a won level.
//
// Three framing fields, all off at zero: a lead that shifts the view ahead of the running
// thief, a band at the top of the screen that the HUD covers (the framing keeps to the screen
// below it), and a border that keeps the view over the level's ground.
class CamControll : public hh::Behaviour {
public:
    const char* TypeName() const override { return "CamControll"; }

    static inline hh::Ref<CamControll> I;

    hh::Ref<hh::Transform> m_target;
    hh::Vector3 m_originOffset; // camera minus target; zero in data means "measure it"
    float m_smoothSpeed = 0;    // seconds of each follow movement
    hh::Ref<hh::ParticleSystem> confettiFx;

    // Share of the view along the thief's running direction that lies ahead of him while he
    // runs, 0.5 to 0.9 (typically 0.65); 0 leaves the view at the offset.
    float m_leadShare = 0;
    // How fast the lead eases in when he runs and back when he stops, per second (about 2.5);
    // 0 with a lead set moves it at once.
    float m_leadRate = 0;
    // Share of the screen's height at the top that the HUD covers (about 0.13, at most 0.5):
    // the camera backs off along its offset so that what the whole screen showed fits below it,
    // and the lead is measured there.
    float m_hudBand = 0;
    // Share of the screen, at each side, that may show what lies beyond the ground (about 0.15);
    // 0: the camera follows the thief wherever he goes.
    float m_groundBorder = 0;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

    // A new tween every frame: the one made last writes last, so the camera trails smoothly.
    void GotoOffset();
    // Where the follow tween of this frame takes the camera: the target plus the offset, plus
    // the framing shift when a framing field is set. The one place the follow goal is made.
    hh::Vector3 FollowGoal();
    void EnableConfetti();

private:
    bool Frames() const { return m_leadShare > 0 || m_hudBand > 0 || m_groundBorder > 0; }
    // The camera's move in the ground plane that puts the thief where the lead and the HUD band
    // want him and keeps the border, for a camera standing at `goal`.
    hh::Vector3 FramingShift(hh::Camera& cam, hh::Vector3 goal);
    hh::Vector3 BorderShift(hh::Camera& cam, hh::Vector3 at) const;
    // The share of the screen's rows that lie wholly in front of or past the ground.
    float VerticalBeyond(hh::Camera& cam, hh::Vector3 at, float loZ, float hiZ) const;
    void FindGround();
    // How many times the offset the camera stands back so that the band hides nothing.
    float BackOff(hh::Camera& cam);

    hh::Vector2 _lead;                      // the eased lead, in shares of the screen
    hh::Ref<hh::Rigidbody> _body;           // the target's, for his running direction
    std::optional<hh::Vector3> _lastTarget; // where the target was a frame ago, without a body
    std::optional<hh::Bounds> _ground;      // the level's ground, the union of its colliders
    float _backOff = 1;
    hh::Vector2 _backOffScreen; // the screen size _backOff was found for
};
