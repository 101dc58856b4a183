/*
 * Mounts the gun on a holder and resolves its shot. Shoot(nullptr) only raises _isShoot and
 * prepares the beam; the next Update does the hit test, draws the beam, lowers the flag and
 * schedules the removal. Start has to have measured _distance before that, since it sets the
 * beam's length.
 */
#include "player/ElectricGun.h"

#include "neighbours/StunBeam.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "services/AudioManager.h"
#include "services/USpawner.h"

#include <algorithm>

void ElectricGun::Awake() {
    _rigidbody = gameObject().GetComponent<hh::Rigidbody>();
    _boxCollider = gameObject().GetComponent<hh::BoxCollider>();
}

void ElectricGun::Start() {
    // Neither falls nor blocks anyone while it lies in the level.
    if (_rigidbody)
        _rigidbody->isKinematic = true;
    if (_boxCollider)
        _boxCollider->isTrigger = true;
    // The world distance is measured after the far point is placed, so the parent's scale counts:
    // under a uniform scale of 2 a distance of 15 becomes 30. Without both points _distance stays
    // 0, and a shot then only removes the gun.
    if (shootPointStart && shootPointEnd) {
        shootPointEnd->SetLocalPosition(shootPointStart->localPosition() + hh::Vector3{distance, 0, 0});
        _distance = hh::Vector3::Distance(shootPointStart->position(), shootPointEnd->position());
    }
}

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
    if (AudioManager* audio = AudioManager::I())
        audio->PlayLoop("Stun", 1);
    hh::GameObject* beam = Utilities::USpawner::CreateSpawner({0, 0, 0}, &transform(), 1, false);
    // Without a beam object this is null, and the shot still hits but draws nothing.
    _lineRenderer = beam ? beam->GetComponent<hh::LineRenderer>() : nullptr;
    if (_lineRenderer && shootPointStart)
        _lineRenderer->SetPosition(0, shootPointStart->position());
}

void ElectricGun::Update() {
    if (!_isShoot)
        return;
    _fpsCounter += hh::Time::deltaTime();
    // The shot resolves in one frame: one hit test of the full reach, one step of the beam.
    if (_counter < _distance && shootPointStart && shootPointEnd) {
        // With the default lineDrawSpeed of 6 and a reach of 15, x becomes 15 / 6 = 2.5.
        _counter += 1.0f / lineDrawSpeed;
        float x = _distance * std::clamp(_counter, 0.0f, 1.0f);
        const hh::Vector3 a = shootPointStart->position();
        const hh::Vector3 dir = (shootPointEnd->position() - a).normalized();
        // The beam stops at what it hit rather than passing through it.
        float hit = x;
        StunBeam::Fire(a, dir, &hit);
        // hit started out as x, so the beam can only get shorter here.
        x = std::min(x, hit);
        _isShoot = false;
        if (_lineRenderer)
            _lineRenderer->SetPosition(1, a + dir * x);
        hh::Destroy(&gameObject(), timeDestroy);
    } else {
        _isShoot = false;
        hh::Destroy(&gameObject(), timeDestroy);
    }
    if (_fpsCounter >= 1.0f / fps) {
        _animationStep += 1;
        if (_animationStep == static_cast<int>(textures.size()))
            _animationStep = 0;
        _fpsCounter = 0;
        if (_lineRenderer && _animationStep < static_cast<int>(textures.size()))
            _lineRenderer->material().mainTexture = textures[static_cast<size_t>(_animationStep)];
    }
}

// Corrects by one turn at most: a yaw of 30 less 90 is -60 and becomes 300, while 0 and 360 stay
// as they are.
float ElectricGun::ConvertDegree(float degree) {
    if (degree < 0)
        return degree + 360.0f;
    if (degree > 360)
        return degree - 360.0f;
    return degree;
}
