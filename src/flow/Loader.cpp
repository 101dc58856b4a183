#include "flow/Loader.h"

#include "platform/core/World.h"

void Loader::LoadActiveScene() {
    hh::World& world = hh::World::Current();
    world.LoadScene(world.activeSceneName());
}
