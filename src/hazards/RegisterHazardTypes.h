#pragma once

// Registers the hazards, the scenery components and the home wrecker with the data loader.
void RegisterHazardTypes();
