#pragma once

namespace hh {

// Registers AudioSource (fields and the bindable Play/Stop) and the "clip" asset kind:
// {"clip": "sounds/pickup"} reads assets/sounds/pickup.wav, or else the synthesis description
// assets/sounds/pickup.json. Call once at start-up.
void RegisterAudioTypes();

} // namespace hh
