#include "player/CameraShake.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>

void CameraShake::Awake() {
    if (!I)
        I = this;
}

void CameraShake::OnDestroy() {
    if (I.get() == this)
        I = nullptr;
}

void CameraShake::Shake() {
    _age = 0;
}

void CameraShake::ShakeMain() {
    // A scene whose camera has no shake (a test scene, a tool) simply does without.
    if (I)
        I->Shake();
}

void CameraShake::TakeOff() {
    if (!_on)
        return;
    _on = false;
    // Something else placed the camera since (a follow tween): its place has no offset in it.
    if ((transform().position() - _shakenAt).magnitude() < 1e-4f)
        transform().SetPosition(_shakenAt - _applied);
    _applied = hh::Vector3::zero();
}

void CameraShake::Update() {
    TakeOff();
}

void CameraShake::LateUpdate() {
    TakeOff();
    if (!shaking())
        return;
    _age += hh::Time::deltaTime();
    const float left = 1.0f - _age / seconds;
    if (left <= 0)
        return;
    const float strength = amplitude * left * left;
    const float phase = 2.0f * hh::Mathf::PI * frequency * _age;
    // Two unrelated rates side to side and up and down, so the wobble does not look like a line.
    _applied = transform().right() * (strength * std::sin(phase)) +
               transform().up() * (strength * 0.7f * std::sin(phase * 1.37f + 1.1f));
    _shakenAt = transform().position() + _applied;
    transform().SetPosition(_shakenAt);
    _on = true;
}
