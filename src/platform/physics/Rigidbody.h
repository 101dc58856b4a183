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

    const char* TypeName() const override { return "Rigidbody"; }
    void Awake() override;
    void HashState(StateHash& h) const override;
};

} // namespace hh
