#pragma once

// Registers every game component, record and enum that data files may name. Call once at
// start-up, after the engine's own registrations (the game's records use their asset kinds).
void RegisterGameTypes();
