#include "app/WindowFrontEnd.h"

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Recording.h"
#include "app/RunChecks.h"
#include "app/RunRecording.h"
#include "app/WindowGraphics.h"
#include "bot/Bot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/FramePacer.h"
#include "platform/gl/DrawModule.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/OffscreenTarget.h"
#include "platform/input/TouchScript.h"
#include "platform/services/Analytics.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/SdlAudio.h"
#include "platform/window/SdlInput.h"
#include "platform/window/WindowFocus.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;

// Long enough for the bot to win any shipped level; a stuck run still ends.
constexpr double kNoDisplaySeconds = 300.0;

// SDL falls back to drivers that put nothing on a screen when there is no display server.
bool HasDisplay(const hh::Window& window) {
    const std::string driver = window.driver();
    return driver != "offscreen" && driver != "dummy";
}

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the frame times by value because it sorts them. The list is empty after a run of a single
// drawn frame, since the first frame is timed apart.
void PrintReport(std::vector<double> frames, double firstFrameMs, const hh::Window& window) {
    if (frames.empty()) {
        std::printf("report: no frames drawn\n");
        return;
    }
    std::sort(frames.begin(), frames.end());
    // With 300 sorted times this takes index 150, the upper of the two middle values, and index
    // 270 for the 90th percentile.
    double median = frames[frames.size() / 2];
    double p90 = frames[std::min(frames.size() - 1, frames.size() * 9 / 10)];
    hh::Vector2 px = window.drawableSize();
    std::printf(
        "report: %zu frames at %dx%d (%s, %s): median %.2f ms, 90th percentile %.2f ms, slowest %.2f ms; "
        "first frame drawn %.0f ms after start\n",
        frames.size(), static_cast<int>(px.x), static_cast<int>(px.y), window.driver(),
        window.glRenderer().c_str(), median, p90, frames.back(), firstFrameMs);
}

// With no display the bot plays the level headless, so that `play` still shows a game.
int PlayHeadlessInstead(const Options& options, const std::string& reason) {
    const std::string level = options.level ? "level " + std::to_string(*options.level) : "the saved level";
    std::printf("%s: the bot plays %s headless instead\n", reason.c_str(), level.c_str());
    std::fflush(stdout);
    Options headless = options;
    headless.verb = "run";
    headless.headless = true;
    headless.bot = true;
    if (!headless.secondsGiven)
        headless.seconds = kNoDisplaySeconds;
    // The bot plays a copy of the saved progress, as a replay plays in a folder of its own: its
    // win is not the player's.
    ScratchDataDir scratch;
    if (scratch.path().empty()) {
        std::printf("no temporary folder for the bot's copy of the profile; the bot does not play\n");
        return 1;
    }
    namespace fs = std::filesystem;
    const fs::path saved = hh::DataDirectory::Resolve(options.dataDir);
    for (const char* file : {"prefs.json", "Level.fun"}) {
        std::error_code ec;
        if (fs::exists(saved / file, ec))
            fs::copy_file(saved / file, fs::path(scratch.path()) / file, ec);
    }
    headless.dataDir = scratch.path();
    return RunHeadless(headless);
}

// The game in the window, with what feeds it and what it draws into.
struct WindowRun {
    WindowRun(const Options& o, hh::Window& w) : options(o), window(w) {}
    const Options& options;
    hh::Window& window;
    hh::SdlInput input;
    hh::DrawModule* draw = nullptr;
    std::unique_ptr<GameSession> session;
    hh::AudioMixer mixer;
    hh::SdlAudio audio;
    std::unique_ptr<RunRecording> recording;
    std::unique_ptr<hh::WindowFocus> focus;
    bool running = true;
};

// The sound plays the game's clips through the device, silent without one.
void OpenAudio(WindowRun& run) {
    hh::AssetDatabase& db = run.session->assets();
    run.mixer.SetClipLookup([&db](const std::string& name) {
        return dynamic_cast<const hh::AudioClip*>(db.Load("clip", name, nullptr));
    });
    (void)run.audio.Open(run.mixer); // it says so itself when there is no device
}

// The window system's news: touches, keys, focus and closing.
void PumpEvents(WindowRun& run) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            run.running = false;
        run.focus->Handle(e);
        run.input.Handle(e);
    }
}

// `steps` game frames, the last one drawn, then shown. The frame is drawn straight into the
// window's framebuffer, which the renderer's edge filter writes as it writes a shot's.
void StepAndDraw(WindowRun& run, int steps, hh::Vector2 pixels) {
    hh::World& world = run.session->world();
    for (int i = 0; i < steps; ++i) {
        if (i == steps - 1) {
            hh::OffscreenTarget::Unbind();
            run.draw->Arm(pixels);
        }
        world.Tick(kStep);
        hh::Analytics::PumpMainThread();
        run.mixer.Update(world);
        if (run.recording)
            run.recording->EndFrame(pixels);
    }
    if (run.options.report)
        hh::gl().Finish();
    run.window.Swap();
}

} // namespace

int RunWindow(const Options& options) {
    const Clock::time_point start = Clock::now();
    if (hh::Status writable = CheckOutputPaths(options); !writable) {
        std::fprintf(stderr, "heisthold: %s\n", writable.error().c_str());
        return kExitBadData;
    }
    // A report measures the work of a frame, so it does not wait for the display.
    hh::Result<WindowGraphics> graphics = OpenWindowGraphics(options, false, !options.report);
    if (!graphics)
        return PlayHeadlessInstead(options, graphics.error());
    if (!HasDisplay(*graphics->window)) {
        const std::string reason =
            std::string("no display (SDL's ") + graphics->window->driver() + " driver shows nothing)";
        graphics = hh::Error{reason}; // the window goes before the headless run
        return PlayHeadlessInstead(options, reason);
    }
    hh::Window& window = *graphics->window;
    hh::GlRenderer& renderer = *graphics->renderer;

    WindowRun run{options, window};
    run.session = GameSession::Start(options, [&](hh::World& w) {
        run.draw = &w.AddModule<hh::DrawModule>(renderer);
        w.AddInputSource(&run.input);
        hh::UiSystem::Of(w).SetScreenSize(window.drawableSize());
    });
    if (!run.session) {
        std::printf("result: bad data\n");
        return kExitBadData;
    }
    if (hh::Status level = CheckLevelOption(options); !level) {
        PrintUsageError(level.error());
        return kExitUsage;
    }
    hh::World& world = run.session->world();
    OpenAudio(run);
    hh::Result<std::unique_ptr<RunRecording>> recording =
        RunRecording::Start(options, world, run.session->assets().root(), window.drawableSize());
    if (!recording) {
        std::printf("%s\n", recording.error().c_str());
        return kExitBadData;
    }
    run.recording = std::move(recording).value();
    run.focus = std::make_unique<hh::WindowFocus>(world);

    std::vector<double> frameMs;
    double firstFrameMs = -1;
    long frame = 0;
    // The game steps in whole frames of kStep, as a headless run does, so that a recording
    // replays exactly; the pacer fits them to the display's clock.
    hh::FramePacer pacer(kStep);
    Clock::time_point last = Clock::now();
    while (run.running && (!options.frames || frame < *options.frames)) {
        // In the background the game sleeps until the window system has news for it.
        if (world.IsClockPaused())
            (void)SDL_WaitEventTimeout(nullptr, 250);
        Clock::time_point begin = Clock::now();
        if (world.IsClockPaused())
            last = begin; // the time away does not reach the game
        PumpEvents(run);
        hh::Vector2 pixels = window.drawableSize();
        hh::UiSystem::Of(world).SetScreenSize(pixels);
        run.input.SetSizes(window.size(), pixels);
        if (world.IsClockPaused())
            run.mixer.Update(world); // no frame runs while away: the sound holds from now

        // A report measures the work of a frame: one frame per drawn frame.
        int steps = options.report ? 1 : pacer.Advance(std::chrono::duration<double>(begin - last).count());
        last = begin;
        if (steps == 0) {
            SDL_Delay(static_cast<Uint32>(std::max(1.0, pacer.untilNext() * 1000.0)));
            continue;
        }
        StepAndDraw(run, steps, pixels);
        Clock::time_point end = Clock::now();
        if (firstFrameMs < 0)
            firstFrameMs = Millis(end - start);
        else
            frameMs.push_back(Millis(end - begin));
        ++frame;
    }
    if (run.recording) {
        if (hh::Status recorded = run.recording->Finish(); !recorded) {
            std::fprintf(stderr, "heisthold: %s\n", recorded.error().c_str());
            return kExitBadData;
        }
        std::fprintf(stderr, "heisthold: recorded %ld frames to %s\n",
                     static_cast<long>(world.time().frameCount), options.record.c_str());
    }
    if (options.report)
        PrintReport(frameMs, firstFrameMs, window);
    if (const int failed = run.session->failedSaves(); failed > 0) {
        std::fprintf(stderr, "heisthold: saves failed: %d; this game's progress was not kept\n", failed);
        return kExitBadData;
    }
    return 0;
}

int RunShot(const Options& options) {
    if (hh::Status writable = CheckOutputPaths(options); !writable) {
        std::fprintf(stderr, "heisthold shot: %s\n", writable.error().c_str());
        return kExitBadData;
    }
    hh::Result<WindowGraphics> graphics = OpenWindowGraphics(options, true, false);
    if (!graphics) {
        std::fprintf(stderr, "heisthold shot: cannot render (%s)\n", graphics.error().c_str());
        return 1;
    }
    const int w = options.windowWidth, h = options.windowHeight;
    hh::Result<std::unique_ptr<hh::OffscreenTarget>> target = hh::OffscreenTarget::Create(w, h);
    if (!target) {
        std::fprintf(stderr, "heisthold shot: %s\n", target.error().c_str());
        return 1;
    }
    // A shot may show play: the bot or a touch script drives it up to the frame taken.
    std::unique_ptr<hh::TouchScript> script;
    if (!options.script.empty()) {
        hh::Result<hh::TouchScript> loaded = hh::TouchScript::Load(options.script);
        if (!loaded) {
            std::printf("%s\nresult: bad data\n", loaded.error().c_str());
            return kExitBadData;
        }
        script = std::make_unique<hh::TouchScript>(std::move(loaded).value());
    }
    std::unique_ptr<Bot> bot = options.bot ? std::make_unique<Bot>() : nullptr;
    hh::DrawModule* draw = nullptr;
    std::unique_ptr<GameSession> session = GameSession::Start(options, [&](hh::World& world) {
        draw = &world.AddModule<hh::DrawModule>(*graphics->renderer);
        hh::UiSystem::Of(world).SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        if (script)
            world.AddInputSource(script.get());
        if (bot)
            world.AddInputSource(bot.get());
    });
    if (!session) {
        std::printf("result: bad data\n");
        return kExitBadData;
    }
    if (hh::Status level = CheckLevelOption(options); !level) {
        PrintUsageError(level.error());
        return kExitUsage;
    }
    double seconds = options.secondsGiven ? options.seconds : 2.0;
    const long frames = std::max(1L, static_cast<long>(std::ceil(seconds / kStep - 1e-9)));
    for (long i = 0; i < frames; ++i) {
        if (i == frames - 1) {
            (*target)->Bind();
            draw->Arm({static_cast<float>(w), static_cast<float>(h)});
        }
        session->world().Tick(kStep);
        hh::Analytics::PumpMainThread();
    }
    std::vector<uint8_t> pixels = (*target)->ReadPixels();
    hh::OffscreenTarget::Unbind();
    if (hh::Status s = hh::OffscreenTarget::WritePng(options.out, w, h, pixels); !s) {
        std::fprintf(stderr, "heisthold shot: %s\n", s.error().c_str());
        return kExitBadData;
    }
    std::printf("wrote %s (%dx%d, %.2f s into the game, %s)\n", options.out.c_str(), w, h,
                static_cast<double>(frames) * kStep, graphics->window->glRenderer().c_str());
    if (const int failed = session->failedSaves(); failed > 0) {
        std::fprintf(stderr, "heisthold shot: saves failed: %d; see above\n", failed);
        return kExitBadData;
    }
    return 0;
}

} // namespace app
