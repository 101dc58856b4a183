#pragma once

namespace hh {

// Registers Animator and the "controller" asset kind ({"controller": "anim/door"} reads
// assets/anim/door.controller.json). Call once at start-up.
void RegisterAnimTypes();

} // namespace hh
