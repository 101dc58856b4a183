#pragma once

#include "app/Options.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"

#include <functional>
#include <memory>

namespace hh {
class PreferencesStore;
}

namespace app {

// The game as the window front ends run it: the data checked, the profile store open, the
// engine modules in, the start scene loaded. `addModules` runs after the engine's modules and
// before the scene loads (the window adds its drawing and input there).
class GameSession {
public:
    // Prints the data's problems and returns null when the game cannot start.
    static std::unique_ptr<GameSession> Start(const Options& options,
                                              const std::function<void(hh::World&)>& addModules);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    hh::World& world() { return *m_world; }
    hh::AssetDatabase& assets() { return *m_db; }
    // Saves of the profile and the level file that failed (each was logged when it did).
    int failedSaves() const;
    // Ends the game before the session: the world's objects may save while they go, and
    // failedSaves() counts those too.
    void EndWorld() { m_world.reset(); }

private:
    GameSession() = default;
    std::unique_ptr<hh::AssetDatabase> m_db;
    hh::ProjectSettings m_settings;
    std::unique_ptr<hh::PreferencesStore> m_prefs;
    std::unique_ptr<hh::World> m_world;
};

} // namespace app
