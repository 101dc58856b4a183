#pragma once

#include "platform/core/ProjectSettings.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"

#include <memory>
#include <string>

namespace app {

// Registers every type the data files may name (engine modules and the game).
void RegisterAllTypes();
// Plugs the engine modules into a world.
void AddEngineModules(hh::World& world);

// The shipped assets folder, for when --assets is not given.
std::string DefaultAssetsDir();

} // namespace app
