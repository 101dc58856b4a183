#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"

#include <vector>

namespace hh {
class Texture;
class BoxCollider;
class LineRenderer;
class Rigidbody;
class Transform;
} // namespace hh

// A single-use stun gun lying in the level. The holder mounts it with Shoot(body) and fires it
// with Shoot(nullptr); it removes itself timeDestroy seconds after the shot.
class ElectricGun : public hh::Behaviour {
public:
    const char* TypeName() const override { return "ElectricGun"; }

    hh::Ref<hh::GameObject> _particleEff;            // glow while it lies in the level
    std::vector<hh::AssetRef<hh::Texture>> textures; // frames of the beam's texture animation
    hh::Ref<hh::Transform> shootPointStart;          // the muzzle
    hh::Ref<hh::Transform> shootPointEnd;            // the beam's far point, placed on the first frame
    float distance = 15;                             // local muzzle-to-far-point distance along local x
    float fps = 30;                                  // frames per second of the beam's texture animation
    float lineDrawSpeed = 6;                         // the beam grows by 1/lineDrawSpeed of its length
    float timeDestroy = 1;                           // seconds from the shot to its removal
    hh::Ref<hh::Rigidbody> _rigidbody;
    hh::Ref<hh::BoxCollider> _boxCollider;
    hh::Ref<hh::LineRenderer> _lineRenderer;
    int _animationStep = 0; // index of the beam's current texture
    float _fpsCounter = 0;  // seconds towards the next texture step
    float _distance = 0;    // world muzzle-to-far-point distance
    float _counter = 0;     // share of the beam drawn

    bool IsShoot() const { return _isShoot; }
    void SetIsShoot(bool value) { _isShoot = value; }
    float TimeDestroy() const { return timeDestroy; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnPickup();
    void Shoot(hh::GameObject* target);
    static float ConvertDegree(float degree);

private:
    bool _isShoot = false;
};
