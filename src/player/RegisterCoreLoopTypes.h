#pragma once

// Registers the player, the loot and homes, the template pool and the "furniture" asset kind
// (records under assets/furniture/). Call once at start-up, after the engine's own registrations
// (records name sprites and prefabs) and after the pages, which the player and the home name.
void RegisterCoreLoopTypes();
