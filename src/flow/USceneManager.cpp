/*
 * Restarts the scene by passing the world its own active scene name back.
 */
#include "flow/USceneManager.h"

#include "platform/core/World.h"

namespace Utilities {

void USceneManager::ReloadCurrentScene(const std::string&) {
    hh::World& world = hh::World::Current();
    world.LoadScene(world.activeSceneName());
}

} // namespace Utilities
