#pragma once

// Registers the player, the loot and homes, the template pool, the minimal UI pages and the
// "furniture" asset kind (records under assets/furniture/). Call once at start-up, after the
// engine's own registrations (records name sprites and prefabs).
void RegisterCoreLoopTypes();
