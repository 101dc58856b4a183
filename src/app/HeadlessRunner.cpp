#include "app/HeadlessRunner.h"

#include "app/Engine.h"
#include "app/Recording.h"
#include "app/RunDump.h"
#include "bot/Bot.h"
#include "platform/core/Log.h"
#include "platform/core/WorldHash.h"
#include "platform/data/Instantiate.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/TouchScript.h"
#include "platform/services/Analytics.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "profile/LevelOverride.h"

#include <cmath>
#include <cstdio>
#include <fstream>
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
    // Tags and layers are checked against the project's own names: without them every file would
    // report its tags and layers as unknown, burying the one real problem.
    if (project) {
        hh::ProjectSettings settings = *project;
        hh::World scratch(hh::World::Config{1, &settings});
        hh::AssetDatabase::SetCurrent(&db);
        db.LoadEverything(settings.startScene);
        hh::AssetDatabase::SetCurrent(nullptr);
    }
    PrintErrors(db.errors());
    if (!db.errors().empty()) {
        std::fprintf(stderr, "check-assets: %zu problem%s in %s\n", db.errors().size(),
                     db.errors().size() == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::fprintf(stderr, "check-assets: %s is fine\n", dir.c_str());
    return 0;
}

int RunHeadless(const Options& given) {
    Options options = given;
    std::string assets = options.assets.empty() ? DefaultAssetsDir() : options.assets;
    RegisterAllTypes();

    // The script first: a recording names the level and seed the world starts with.
    std::unique_ptr<hh::TouchScript> script;
    std::unique_ptr<ScratchDataDir> scratch;
    if (!options.script.empty()) {
        hh::Result<hh::TouchScript> loaded = hh::TouchScript::Load(options.script);
        if (!loaded) {
            std::printf("%s\n", loaded.error().c_str());
            std::printf("result: bad data\n");
            return kExitBadData;
        }
        script = std::make_unique<hh::TouchScript>(std::move(loaded).value());
        if (script->recording()) {
            if (hh::Status ready = PrepareReplay(*script, assets, options); !ready) {
                std::printf("%s: %s\n", options.script.c_str(), ready.error().c_str());
                std::printf("result: bad data\n");
                return kExitBadData;
            }
            if (options.dataDir.empty()) {
                scratch = std::make_unique<ScratchDataDir>();
                if (scratch->path().empty()) {
                    std::printf("no temporary folder for the replay's profile; give one with --data-dir\n");
                    std::printf("result: bad data\n");
                    return kExitBadData;
                }
                options.dataDir = scratch->path();
            }
        }
    }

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
    db.LoadEverything(settings.startScene);
    if (!db.errors().empty()) {
        PrintErrors(db.errors());
        std::printf("result: bad data\n");
        return kExitBadData;
    }

    if (script) {
        script->SetReferenceScreen(settings.referenceResolution);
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
    if (script && script->recording()) {
        // The screen the recorded game ran on, so that the page layout and the touches match it.
        hh::World* w = world.get();
        hh::UiSystem::Of(*w).SetScreenSize(script->screen());
        script->OnScreenChange([w](hh::Vector2 size) { hh::UiSystem::Of(*w).SetScreenSize(size); });
    }
    hh::UseSceneFiles(*world, db);
    if (!world->LoadSceneNow(settings.startScene)) {
        std::printf("result: bad data\n");
        hh::PlayerPrefs::Use(nullptr);
        return kExitBadData;
    }

    std::ofstream recordFile;
    std::unique_ptr<hh::InputRecorder> recorder;
    if (!options.record.empty()) {
        recordFile.open(options.record, std::ios::trunc);
        if (!recordFile) {
            std::printf("cannot write the recording %s\n", options.record.c_str());
            std::printf("result: bad data\n");
            hh::PlayerPrefs::Use(nullptr);
            return kExitBadData;
        }
        recorder = std::make_unique<hh::InputRecorder>(
            *world, RecordingHeaderFor(options, assets, hh::Screen::size()), &recordFile);
    }
    auto step = [&] {
        world->Tick(kFrameTime);
        hh::Analytics::PumpMainThread();
        if (recorder)
            recorder->EndFrame(hh::Screen::size());
    };

    long frames = static_cast<long>(std::ceil(options.seconds / kFrameTime - 1e-9));
    // A whole recording plays to the frame the recorded game stopped on, unless --seconds says.
    const bool wholeRecording = script && script->recordingEnd() && !options.secondsGiven;
    if (wholeRecording)
        frames = script->recordingEnd()->frames;
    long frame = 0;
    for (; frame < frames && world->outcome() == hh::RunOutcome::None; ++frame)
        step();
    double elapsed = frame * static_cast<double>(kFrameTime);
    hh::RunOutcome outcome = world->outcome();
    if (wholeRecording) {
        for (; frame < frames; ++frame)
            step();
    } else if (script && outcome != hh::RunOutcome::None) {
        // A script may go on after the level ends (the complete page's next-level button): play
        // it out, then a moment more so that what it started is done, within the time limit.
        long tail = static_cast<long>(1.0f / kFrameTime);
        for (; frame < frames && (!script->finished() || tail-- > 0); ++frame)
            step();
    }
    if (recorder)
        recorder->Finish();
    if (options.hash)
        std::printf("hash: %s\n", hh::WorldHash(*world).c_str());
    recorder.reset();
    bool dumpFailed = false;
    if (!options.dump.empty())
        if (hh::Status written = WriteDump(options.dump, *world); !written) {
            std::printf("--dump: %s\n", written.error().c_str());
            dumpFailed = true;
        }
    world.reset();
    hh::PlayerPrefs::Use(nullptr);
    hh::AssetDatabase::SetCurrent(nullptr);
    if (dumpFailed) {
        std::printf("result: bad data\n");
        return kExitBadData;
    }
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
