#include "app/HeadlessRunner.h"

#include "app/Engine.h"
#include "app/GameSession.h"
#include "app/Recording.h"
#include "app/RunChecks.h"
#include "app/RunDump.h"
#include "app/RunRecording.h"
#include "bot/Bot.h"
#include "platform/core/Log.h"
#include "platform/core/WorldHash.h"
#include "platform/input/TouchScript.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace app {
namespace {

// Each tick advances the game by this amount whatever the real clock says, so a run does not
// depend on the speed of the machine.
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

namespace {

// What a headless run plays with besides the game itself.
struct HeadlessRun {
    Options options;
    std::string assets;
    std::unique_ptr<hh::TouchScript> script;
    std::unique_ptr<ScratchDataDir> scratch; // a replay's profile
    std::unique_ptr<Bot> bot;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<RunRecording> recording;
    int failedSaves = 0; // of the profile and the level file, counted when the world is gone
};

int BadData() {
    std::printf("result: bad data\n");
    return kExitBadData;
}

// The script first: a recording names the level and seed the world starts with, and replays in
// a data folder of its own unless one is given.
hh::Status LoadScript(HeadlessRun& run) {
    Options& options = run.options;
    if (options.script.empty())
        return {};
    hh::Result<hh::TouchScript> loaded = hh::TouchScript::Load(options.script);
    if (!loaded)
        return hh::Error{loaded.error()};
    run.script = std::make_unique<hh::TouchScript>(std::move(loaded).value());
    if (!run.script->recording())
        return {};
    if (hh::Status ready = PrepareReplay(*run.script, run.assets, options); !ready)
        return hh::Error{options.script + ": " + ready.error()};
    if (options.dataDir.empty()) {
        run.scratch = std::make_unique<ScratchDataDir>();
        if (run.scratch->path().empty())
            return hh::Error{"no temporary folder for the replay's profile; give one with --data-dir"};
        options.dataDir = run.scratch->path();
    }
    return {};
}

// The script and the bot play through the world's input; a replay runs on the screen the
// recorded game ran on, so that the page layout and the touches match it.
void AddPlayers(HeadlessRun& run, hh::World& world) {
    if (hh::TouchScript* script = run.script.get()) {
        script->SetReferenceScreen(world.settings()->referenceResolution);
        world.AddInputSource(script);
    }
    if (run.options.bot) {
        run.bot = std::make_unique<Bot>();
        world.AddInputSource(run.bot.get());
    }
    if (run.script && run.script->recording()) {
        hh::World* w = &world;
        hh::UiSystem::Of(world).SetScreenSize(run.script->screen());
        run.script->OnScreenChange([w](hh::Vector2 size) { hh::UiSystem::Of(*w).SetScreenSize(size); });
    }
}

struct Played {
    hh::RunOutcome outcome = hh::RunOutcome::None;
    double seconds = 0; // of game time when the level ended, or all of it
};

Played Play(HeadlessRun& run) {
    hh::World& world = run.session->world();
    auto step = [&] {
        world.Tick(kFrameTime);
        hh::Analytics::PumpMainThread();
        if (run.recording)
            run.recording->EndFrame(hh::Screen::size());
    };
    const hh::TouchScript* script = run.script.get();
    long frames = static_cast<long>(std::ceil(run.options.seconds / kFrameTime - 1e-9));
    // A whole recording plays to the frame the recorded game stopped on, unless --seconds says.
    const bool wholeRecording = script && script->recordingEnd() && !run.options.secondsGiven;
    if (wholeRecording)
        frames = script->recordingEnd()->frames;
    long frame = 0;
    for (; frame < frames && world.outcome() == hh::RunOutcome::None; ++frame)
        step();
    Played played{world.outcome(), frame * static_cast<double>(kFrameTime)};
    if (wholeRecording) {
        for (; frame < frames; ++frame)
            step();
    } else if (script && played.outcome != hh::RunOutcome::None) {
        // A script may go on after the level ends (the complete page's next-level button): play
        // it out, then a moment more so that what it started is done, within the time limit.
        long tail = static_cast<long>(1.0f / kFrameTime);
        for (; frame < frames && (!script->finished() || tail-- > 0); ++frame)
            step();
    }
    return played;
}

// The recording's end line, the digest and the dump, all of the world as the run left it;
// false when the recording or the dump could not be written.
bool Finish(HeadlessRun& run) {
    bool written = true;
    if (run.recording)
        if (hh::Status recorded = run.recording->Finish(); !recorded) {
            std::printf("%s\n", recorded.error().c_str());
            written = false;
        }
    if (run.options.hash)
        std::printf("hash: %s\n", hh::WorldHash(run.session->world()).c_str());
    run.recording.reset();
    if (!run.options.dump.empty())
        if (hh::Status dumped = WriteDump(run.options.dump, run.session->world()); !dumped) {
            std::printf("--dump: %s\n", dumped.error().c_str());
            written = false;
        }
    run.session->EndWorld(); // its objects may still save while they go
    run.failedSaves = run.session->failedSaves();
    run.session.reset();
    return written;
}

} // namespace

int RunHeadless(const Options& given) {
    HeadlessRun run;
    run.options = given;
    run.assets = given.assets.empty() ? DefaultAssetsDir() : given.assets;
    if (hh::Status writable = CheckOutputPaths(given); !writable) {
        std::printf("%s\n", writable.error().c_str());
        return BadData();
    }
    RegisterAllTypes();
    if (hh::Status loaded = LoadScript(run); !loaded) {
        std::printf("%s\n", loaded.error().c_str());
        return BadData();
    }
    run.session = GameSession::Start(run.options, [&run](hh::World& world) { AddPlayers(run, world); });
    if (!run.session)
        return BadData();
    // A replay's level comes from its recording, which is checked against the data instead.
    if (hh::Status level = CheckLevelOption(given); !level) {
        PrintUsageError(level.error());
        return kExitUsage;
    }
    hh::Result<std::unique_ptr<RunRecording>> recording =
        RunRecording::Start(run.options, run.session->world(), run.assets, hh::Screen::size());
    if (!recording) {
        std::printf("%s\n", recording.error().c_str());
        return BadData();
    }
    run.recording = std::move(recording).value();

    const Played played = Play(run);
    if (!Finish(run))
        return BadData();
    const char* word = played.outcome == hh::RunOutcome::Win    ? "win"
                       : played.outcome == hh::RunOutcome::Lose ? "lose"
                                                                : "timeout";
    std::printf("result: %s after %.2f s\n", word, played.seconds);
    if (run.failedSaves > 0) {
        std::printf("saves failed: %d; this run's progress was not kept (see above)\n", run.failedSaves);
        std::fflush(stdout);
        return kExitBadData;
    }
    const bool wholeRecording = run.script && run.script->recordingEnd() && !run.options.secondsGiven;
    if (wholeRecording)
        if (std::optional<std::string> diverged =
                ReplayDivergence(*run.script, played.outcome, played.seconds)) {
            std::printf("%s\n", diverged->c_str());
            std::fflush(stdout);
            return kExitBadData;
        }
    std::fflush(stdout);
    return played.outcome == hh::RunOutcome::Win    ? kExitWin
           : played.outcome == hh::RunOutcome::Lose ? kExitLose
                                                    : kExitTimeout;
}

} // namespace app
