/*
 * Opens and closes the shipped game's world for fixtures. If the project does not load, no world
 * is made, but the database stays current until CloseShippedGame.
 */
#include "flow/ShippedGame.h"

#include "flow/GameSetup.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/UiSystem.h"

namespace hh::test {

bool ShippedGame::OpenShippedGame(std::uint64_t seed, Vector2 screen) {
    GameSetup::RegisterAllTypes();
    AssetDatabase::SetCurrent(&db);
    Result<ProjectSettings> project = db.LoadProject();
    if (!project)
        return false;
    settings = *project;
    world = std::make_unique<World>(World::Config{seed, &settings});
    GameSetup::AddEngineModules(*world); // the engine's modules in the program's order
    // The default screen has no size and is skipped, which keeps the reference screen.
    if (screen.x > 0 && screen.y > 0)
        UiSystem::Of(*world).SetScreenSize(screen);
    UseSceneFiles(*world, db);
    return true;
}

void ShippedGame::CloseShippedGame() {
    world.reset();
    AssetDatabase::SetCurrent(nullptr);
}

} // namespace hh::test
