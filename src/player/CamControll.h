#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

// The play camera: trails the player at a fixed offset while the level is being prepared or
// played, keeps the rotation the scene gives it, and plays the confetti of a won level.
class CamControll : public hh::Behaviour {
public:
    const char* TypeName() const override { return "CamControll"; }

    static inline hh::Ref<CamControll> I;

    hh::Ref<hh::Transform> m_target;
    hh::Vector3 m_originOffset; // camera minus target; zero in data means "measure it"
    float m_smoothSpeed = 0;    // seconds of each follow movement
    hh::Ref<hh::ParticleSystem> confettiFx;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

    // A new tween every frame: the one made last writes last, so the camera trails smoothly.
    void GotoOffset();
    void EnableConfetti();
};
