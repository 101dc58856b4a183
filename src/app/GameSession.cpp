/*
 * Builds a playable game from the options: project settings and assets are checked first, then
 * preferences, modules and the start scene are set up. A failed step returns null, and the
 * destructor then undoes whatever was done so far. The asset database and preferences are reached
 * through process-wide pointers, so they must outlive the world that uses them.
 */
#include "app/GameSession.h"

#include "app/Engine.h"
#include "flow/SaveSystem.h"
#include "platform/data/Instantiate.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferencesStore.h"
#include "profile/LevelOverride.h"

#include <cstdio>

namespace app {

std::unique_ptr<GameSession> GameSession::Start(const Options& options,
                                                const std::function<void(hh::World&)>& addModules) {
    std::unique_ptr<GameSession> s(new GameSession());
    RegisterAllTypes();
    s->m_db =
        std::make_unique<hh::AssetDatabase>(options.assets.empty() ? DefaultAssetsDir() : options.assets);
    hh::Result<hh::ProjectSettings> project = s->m_db->LoadProject();
    if (!project) {
        std::printf("%s\n", project.error().c_str());
        return nullptr;
    }
    s->m_settings = *project;
    // The world receives the address of the session's own settings, so they are filled in before
    // this.
    s->m_world = std::make_unique<hh::World>(hh::World::Config{options.seed, &s->m_settings});
    hh::AssetDatabase::SetCurrent(s->m_db.get());
    s->m_db->LoadEverything(s->m_settings.startScene);
    if (!s->m_db->errors().empty()) {
        for (const hh::LoadError& e : s->m_db->errors().all())
            std::printf("%s\n", e.Format().c_str());
        return nullptr;
    }

    // Set before the store is made, because the path of prefs.json is built from Current().
    hh::DataDirectory::SetCurrent(hh::DataDirectory::Resolve(options.dataDir));
    s->m_prefs = std::make_unique<hh::PreferencesStore>(hh::DataDirectory::Current() + "/prefs.json");
    (void)s->m_prefs->Load(); // a bad file is moved aside and reported by the store itself
    hh::PlayerPrefs::Use(s->m_prefs.get());
    if (options.level)
        ApplyLevelOverride(*options.level);

    AddEngineModules(*s->m_world);
    if (addModules)
        addModules(*s->m_world);
    hh::UseSceneFiles(*s->m_world, *s->m_db);
    if (!s->m_world->LoadSceneNow(s->m_settings.startScene))
        return nullptr;
    return s;
}

int GameSession::failedSaves() const {
    return (m_prefs ? m_prefs->failedSaves() : 0) + SaveSystem::FailedSaves();
}

GameSession::~GameSession() {
    // The world's objects may still save the profile while they go.
    m_world.reset();
    // Null when Start gave up before making the store; the process-wide preferences are then left
    // alone.
    if (m_prefs)
        hh::PlayerPrefs::Use(nullptr);
    // Cleared only while it still points at this session's database, so one set by someone else
    // stays.
    if (hh::AssetDatabase::Current() == m_db.get())
        hh::AssetDatabase::SetCurrent(nullptr);
}

} // namespace app
