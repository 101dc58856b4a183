#include "player/ElectricGun.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

void ElectricGun::OnEnable() {
    if (_particleEff)
        _particleEff->SetActive(true);
}

void ElectricGun::OnPickup() {
    if (_particleEff)
        _particleEff->SetActive(false);
}

void ElectricGun::Shoot(hh::GameObject* target) {
    if (target) {
        // Seated in the hands, turned so that its local x axis points where the body faces.
        transform().SetLocalPosition({0.0f, 2.55f, 1.0f});
        transform().SetEulerAngles({0.0f, ConvertDegree(target->transform().eulerAngles().y - 90.0f), 0.0f});
        return;
    }
    _isShoot = true;
}

void ElectricGun::Update() {
    if (!_isShoot)
        return;
    // The shot resolves in the frame after it was fired.
    _isShoot = false;
    hh::Destroy(&gameObject(), timeDestroy);
}

float ElectricGun::ConvertDegree(float degree) {
    if (degree < 0)
        return degree + 360.0f;
    if (degree > 360)
        return degree - 360.0f;
    return degree;
}
