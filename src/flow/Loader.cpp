/*
 * Loads the current world's active scene again by its name.
 */
#include "flow/Loader.h"

#include "platform/core/World.h"

void Loader::ReloadActiveScene() {
    hh::World& world = hh::World::Current();
    world.LoadScene(world.activeSceneName());
}
