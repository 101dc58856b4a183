#pragma once

#include <optional>

// The level asked for on the command line (--level N): this run plays it instead of the
// profile's level, and the stored profile is never written for it, so saved progress changes
// only by playing. The next-level button moves it on with the run.
std::optional<int> LevelOverride();
// Sets the level of this run; below 1 counts as 1.
void ApplyLevelOverride(int level);
void ClearLevelOverride();
// The run goes on to the next level (the complete page's next-level button).
void AdvanceLevelOverride();
// The level the next load of the play scene builds: the profile's level when it is that one,
// otherwise this run's level is set to it. The profile itself is not written.
void PlayLevelNext(int level);
