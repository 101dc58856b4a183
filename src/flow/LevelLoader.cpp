/*
 * Turns a level number into a level in the scene and moves that number on after a win. Awake picks
 * the number, notes it in levelBuilt and calls LoadData, which instantiates the template and then
 * bakes the navmesh. LevelUp raises levelPlaying alone, so levelBuilt still names the level on
 * screen.
 */
#include "flow/LevelLoader.h"

#include "flow/FlowUi.h"
#include "flow/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "profile/LevelOverride.h"
#include "profile/UserDataManager.h"

#include <string>

void LevelLoader::Awake() {
    DSingleton<LevelLoader>::Awake();
    // An override beats the profile; with neither, the number the field already holds is played.
    if (std::optional<int> asked = LevelOverride())
        levelPlaying = *asked;
    else if (UserDataManager* profile = UserDataManager::I())
        levelPlaying = profile->m_userDataSave.m_levelGame;
    else
        Debug::Log("LevelLoader: no UserDataManager in the scene; level " + std::to_string(levelPlaying) +
                   " is played");
    if (Instance) {
        hh::Destroy(this);
        Instance->levelBuilt = Instance->levelPlaying;
        Instance->LoadData(Instance->levelPlaying);
        return;
    }
    Instance = this;
    levelBuilt = levelPlaying;
    LoadData(levelPlaying);
}

void LevelLoader::Start() {
    if (LevelLoader* registered = I(); registered && registered->levelPlaying == 0)
        SetTutorialManagerActive(true);
}

void LevelLoader::LoadData(int _level) {
    if (levels.empty()) {
        Debug::Log("LevelLoader: no level templates are set; level " + std::to_string(_level) +
                   " is not built");
        return;
    }
    const int count = static_cast<int>(levels.size());
    // With 5 templates, level 5 gives index 4 and level 6 wraps round to 0. The empty list has
    // returned above, so the remainder never divides by zero.
    const int index = (_level < 1 ? 0 : _level - 1) % count;
    const hh::Template* level = levels[static_cast<size_t>(index)].get();
    if (!level) {
        Debug::Log("LevelLoader: level template " + std::to_string(index) + " is not set");
        return;
    }
    hh::Instantiate(level, nullptr);
    // The level brings its own ground and walls: the navmesh is built from them now.
    if (hh::NavigationWorld* nav = hh::NavigationWorld::Current()) {
        hh::Status baked = nav->Bake();
        // Only agents need the navmesh, so a failed bake goes unlogged in a scene without one.
        if (!baked && hh::FindObjectOfType<hh::NavMeshAgent>())
            Debug::Log("LevelLoader: " + baked.error());
    }
}

void LevelLoader::SetTutorialManagerActive(bool active) {
    if (hh::GameObject* canvas = FlowUi::TutorialCanvas())
        canvas->SetActive(active);
}

void LevelLoader::LevelUp() {
    // With 5 templates, a win on level 4 saves 5; a win on level 5 saves nothing.
    if (levelPlaying < static_cast<int>(levels.size())) {
        ++levelPlaying;
        SaveSystem::SaveLevel(levelPlaying);
    }
}

bool LevelLoader::CompleteAllLevel() const {
    return levelPlaying == static_cast<int>(levels.size());
}
