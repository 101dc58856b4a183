#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A single-use stun gun lying in the level. The holder mounts it with Shoot(body) and fires it
// with Shoot(nullptr); it removes itself timeDestroy seconds after the shot.
class ElectricGun : public hh::Behaviour {
public:
    const char* TypeName() const override { return "ElectricGun"; }

    hh::Ref<hh::GameObject> _particleEff; // glow while it lies in the level
    float timeDestroy = 1;                // seconds from the shot to its removal

    bool IsShoot() const { return _isShoot; }
    void SetIsShoot(bool value) { _isShoot = value; }
    float TimeDestroy() const { return timeDestroy; }

    void OnEnable() override;
    void Update() override;
    void OnPickup();
    void Shoot(hh::GameObject* target);
    static float ConvertDegree(float degree);

private:
    bool _isShoot = false;
};
