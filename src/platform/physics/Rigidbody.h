#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

// Makes the colliders of its object and children move with the physics step. A dynamic body
// moves with `velocity` (m/s) and is stopped by static and kinematic colliders; a kinematic one
// follows its transform and pushes dynamic bodies. Bodies have no friction: the game drives them
// by velocity.
class Rigidbody : public Component {
public:
    Vector3 velocity; // m/s; read back after each step
    bool isKinematic = false;
    bool useGravity = true;      // 9.81 m/s² down
    bool freezeRotation = false; // no turning from contacts
    float mass = 1.0f;           // kg
    // 1/s. After each step's move the velocity is scaled by e^(-drag * dt), so a body left alone
    // slows to rest (40 takes 10 m/s below 0.01 m/s in 0.2 s), while one whose velocity is set
    // every step still covers that velocity's distance. 0 keeps the velocity.
    float drag = 0.0f;

    const char* TypeName() const override { return "Rigidbody"; }
    void Awake() override;
    void HashState(StateHash& h) const override;
};

} // namespace hh
