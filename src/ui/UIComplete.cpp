#include "ui/UIComplete.h"

#include "flow/LevelLoader.h"
#include "profile/LevelOverride.h"
#include "profile/UserDataManager.h"

void UIComplete::Start() {
    if (m_nextLevel)
        m_nextLevel->AddListener([] {
            UserDataManager::I()->LevelUp();
            AdvanceLevelOverride();
        });
}

void UIComplete::CompleteAllLevel() {
    if (LevelLoader::Instance)
        (void)LevelLoader::Instance->CompleteAllLevel();
}
