/*
 * Reloads the active scene by name. A replay first hands levelBuilt to PlayLevelNext and raises a
 * static flag, which outlives the scene until TakeReplay clears it.
 */
#include "flow/Loader.h"

#include "flow/LevelLoader.h"
#include "platform/core/World.h"
#include "profile/LevelOverride.h"

void Loader::ReloadActiveScene() {
    hh::World& world = hh::World::Current();
    world.LoadScene(world.activeSceneName());
}

void Loader::ReplayActiveLevel() {
    if (LevelLoader* loader = LevelLoader::Instance.get(); loader && loader->levelBuilt > 0)
        PlayLevelNext(loader->levelBuilt);
    s_replay = true;
    ReloadActiveScene();
}

bool Loader::TakeReplay() {
    const bool replay = s_replay;
    s_replay = false;
    return replay;
}
