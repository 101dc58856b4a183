#pragma once

namespace hh {
// Registers the engine core's own data types (the prefab asset kind and basic enums).
void RegisterCoreTypes();
} // namespace hh
