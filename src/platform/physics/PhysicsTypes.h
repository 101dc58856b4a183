#pragma once

namespace hh {

// Registers Rigidbody and the colliders with the data layer, by the field names level data uses.
void RegisterPhysicsTypes();

} // namespace hh
