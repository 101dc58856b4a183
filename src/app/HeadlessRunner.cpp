#include "app/HeadlessRunner.h"

#include "app/Engine.h"
#include "bot/Bot.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/input/TouchScript.h"
#include "platform/services/Analytics.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferencesStore.h"
#include "profile/LevelOverride.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace app {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

void PrintErrors(const hh::LoadErrors& errors) {
    for (const hh::LoadError& e : errors.all())
        std::printf("%s\n", e.Format().c_str());
}

} // namespace

int CheckAssets(const Options& options) {
    std::string dir = !options.positional.empty() ? options.positional[0]
                      : !options.assets.empty()   ? options.assets
                                                  : DefaultAssetsDir();
    RegisterAllTypes();
    hh::AssetDatabase db(dir);
    hh::Result<hh::ProjectSettings> project = db.LoadProject();
    hh::ProjectSettings settings = project ? *project : hh::ProjectSettings{};
    // Tags and layers are checked against the project's own names.
    hh::World scratch(hh::World::Config{1, &settings});
    hh::AssetDatabase::SetCurrent(&db);
    db.LoadEverything();
    hh::AssetDatabase::SetCurrent(nullptr);
    PrintErrors(db.errors());
    if (!db.errors().empty()) {
        std::fprintf(stderr, "check-assets: %zu problem%s in %s\n", db.errors().size(),
                     db.errors().size() == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::fprintf(stderr, "check-assets: %s is fine\n", dir.c_str());
    return 0;
}

int RunHeadless(const Options& options) {
    std::string assets = options.assets.empty() ? DefaultAssetsDir() : options.assets;
    RegisterAllTypes();
    hh::AssetDatabase db(assets);
    hh::Result<hh::ProjectSettings> project = db.LoadProject();
    if (!project) {
        std::printf("%s\n", project.error().c_str());
        std::printf("result: bad data\n");
        return kExitBadData;
    }
    hh::ProjectSettings settings = *project;
    auto world = std::make_unique<hh::World>(hh::World::Config{options.seed, &settings});
    hh::AssetDatabase::SetCurrent(&db);

    // Refuse to start on bad data: every file is checked before the first frame.
    db.LoadEverything();
    if (!db.errors().empty()) {
        PrintErrors(db.errors());
        std::printf("result: bad data\n");
        return kExitBadData;
    }

    std::unique_ptr<hh::TouchScript> script;
    if (!options.script.empty()) {
        hh::Result<hh::TouchScript> loaded = hh::TouchScript::Load(options.script);
        if (!loaded) {
            std::printf("%s\n", loaded.error().c_str());
            std::printf("result: bad data\n");
            return kExitBadData;
        }
        script = std::make_unique<hh::TouchScript>(std::move(loaded).value());
        world->AddInputSource(script.get());
    }

    std::unique_ptr<Bot> bot;
    if (options.bot) {
        bot = std::make_unique<Bot>();
        world->AddInputSource(bot.get());
    }

    hh::DataDirectory::SetCurrent(hh::DataDirectory::Resolve(options.dataDir));
    hh::PreferencesStore prefs(hh::DataDirectory::Current() + "/prefs.json");
    (void)prefs.Load(); // a bad file is moved aside and reported by the store itself
    hh::PlayerPrefs::Use(&prefs);
    if (options.level)
        ApplyLevelOverride(*options.level);

    AddEngineModules(*world);
    hh::UseSceneFiles(*world, db);
    if (!world->LoadSceneNow(settings.startScene)) {
        std::printf("result: bad data\n");
        hh::PlayerPrefs::Use(nullptr);
        return kExitBadData;
    }

    const long frames = static_cast<long>(std::ceil(options.seconds / kFrameTime - 1e-9));
    long frame = 0;
    for (; frame < frames && world->outcome() == hh::RunOutcome::None; ++frame) {
        world->Tick(kFrameTime);
        hh::Analytics::PumpMainThread();
    }
    double elapsed = frame * static_cast<double>(kFrameTime);
    hh::RunOutcome outcome = world->outcome();
    // A script may go on after the level ends (the complete page's next-level button): play it
    // out, then a moment more so that what it started is done, within the time limit.
    if (script && outcome != hh::RunOutcome::None) {
        long tail = static_cast<long>(1.0f / kFrameTime);
        for (; frame < frames && (!script->finished() || tail-- > 0); ++frame) {
            world->Tick(kFrameTime);
            hh::Analytics::PumpMainThread();
        }
    }
    world.reset();
    hh::PlayerPrefs::Use(nullptr);
    hh::AssetDatabase::SetCurrent(nullptr);
    const char* word = outcome == hh::RunOutcome::Win    ? "win"
                       : outcome == hh::RunOutcome::Lose ? "lose"
                                                         : "timeout";
    std::printf("result: %s after %.2f s\n", word, elapsed);
    std::fflush(stdout);
    return outcome == hh::RunOutcome::Win    ? kExitWin
           : outcome == hh::RunOutcome::Lose ? kExitLose
                                             : kExitTimeout;
}

} // namespace app
