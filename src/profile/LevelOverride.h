#pragma once

// Writes `level` (below 1 counts as 1) into the stored profile before the scene starts (the
// --level option). Creates a new player's profile when none is stored.
void ApplyLevelOverride(int level);
