#pragma once

#include "platform/core/Math.h"

namespace hh {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter/Stay/Exit receive: the other side of the contact.
class Collision {
public:
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // its rigid body, if any
    Vector3 point;                  // a contact point in world space (zero on Exit)
    Vector3 normal;                 // from the other collider towards this one
    Vector3 relativeVelocity;       // this body's velocity minus the other's, m/s

    GameObject* gameObject() const;
    Transform* transform() const;
};

} // namespace hh
