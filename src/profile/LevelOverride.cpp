/*
 * Holds an optional level for this run in memory only.
 */
#include "profile/LevelOverride.h"

#include "profile/UserDataManager.h"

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

void PlayLevelNext(int level) {
    const UserDataManager* profile = UserDataManager::I();
    // When the profile already stands at this level, no override is needed, so an earlier one is
    // dropped.
    if (profile && profile->m_userDataSave.m_levelGame == level)
        g_level.reset();
    else
        ApplyLevelOverride(level);
}
