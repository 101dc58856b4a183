#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

// A short shake of the camera on the same object when the thief is caught. It rides on top of
// wherever the follow put the camera: the offset goes on in the late update (this component
// comes after the follow on the camera) and comes off again in the next update, before the
// frame's tweens move the camera, so the follow never sees it. The wobble is a fixed pattern,
// not random numbers, so a shake leaves the game's random sequence as it was.
class CameraShake : public hh::Behaviour {
public:
    const char* TypeName() const override { return "CameraShake"; }

    static inline hh::Ref<CameraShake> I;

    float amplitude = 0.3f; // world units at the start, dying away to none
    float seconds = 0.45f;
    float frequency = 18; // wobbles a second

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // Starts a shake (again from full strength when one is under way).
    void Shake();
    // The scene's camera shakes, when it can.
    static void ShakeMain();

    bool shaking() const { return _age < seconds; }
    hh::Vector3 offset() const { return _applied; }

private:
    void TakeOff();
    float _age = 1e9f; // seconds since the shake began
    hh::Vector3 _applied;
    hh::Vector3 _shakenAt; // where the offset left the camera
    bool _on = false;
};
