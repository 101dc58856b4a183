#include "profile/LevelOverride.h"

#include "profile/UserDataManager.h"

void ApplyLevelOverride(int level) {
    UserDataSave data = UserDataManager::ReadStored().value_or(UserDataManager::FreshProfile());
    data.m_levelGame = level < 1 ? 1 : level;
    UserDataManager::Store(data);
}
