#pragma once

#include "platform/core/Math.h"

#include <cstdint>

namespace hh {
class GameObject;
}

// Position and rotation helpers along the world axes (an object's own rotation never counts).
class USceneObject {
public:
    // The object's world position moved `multiply` world units along one world axis.
    static hh::Vector3 Right(const hh::GameObject& go, float multiply);
    static hh::Vector3 Left(const hh::GameObject& go, float multiply);
    static hh::Vector3 Top(const hh::GameObject& go, float multiply);
    static hh::Vector3 Bottom(const hh::GameObject& go, float multiply);
    static hh::Vector3 Forward(const hh::GameObject& go, float multiply);
    static hh::Vector3 Backward(const hh::GameObject& go, float multiply);

    // Unsigned angle in degrees, 0 to 180, between world +X and the direction from go to target.
    static float AngleBetweenVectors(const hh::GameObject& go, const hh::GameObject& target);
    // Turns go by the rotation that takes the direction of its position vector (from the world
    // origin) to that of the target's. At the origin there is no direction: go keeps identity.
    static void LookTarget(hh::GameObject& go, const hh::GameObject& target);
    static int32_t Compare(hh::Vector3 a, hh::Vector3 b);
};
