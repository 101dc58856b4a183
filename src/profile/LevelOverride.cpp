/*
 * Keeps the run's level in one file-local optional that stays empty until ApplyLevelOverride sets
 * it.
 */
#include "profile/LevelOverride.h"

namespace {
std::optional<int> g_level;
}

std::optional<int> LevelOverride() {
    return g_level;
}

void ApplyLevelOverride(int level) {
    g_level = level < 1 ? 1 : level;
}

void ClearLevelOverride() {
    g_level.reset();
}

void AdvanceLevelOverride() {
    if (g_level)
        ++*g_level;
}
