#pragma once

namespace hh {

// Registers the Camera component's fields. Call once at start-up.
void RegisterRenderCameraTypes();

} // namespace hh
