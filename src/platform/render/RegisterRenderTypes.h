#pragma once

namespace hh {

// Registers the rendering components' fields and the "model", "texture" and "material" asset
// kinds. Call once at start-up, after RegisterCoreTypes.
void RegisterRenderTypes();

} // namespace hh
