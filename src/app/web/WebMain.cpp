// The game in a browser page: the same session as the desktop window, driven by the page's
// animation frames, drawn with WebGL2, fed by touches, the mouse and the keyboard, heard
// through Web Audio, with haptics by navigator.vibrate and progress kept in browser storage.
// The page passes its address's options (level, bot, seed, report) as the command line.
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "bot/Bot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/gl/DrawModule.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/InputRecorder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/services/Analytics.h"
#include "platform/ui/UiSystem.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPageState.h"

#include <algorithm>
#include <cstdio>
#include <emscripten/emscripten.h>
#include <memory>
#include <vector>

extern "C" void hhweb_storage_mount(const char* dir);
extern "C" void hhweb_offer_download(const char* name, const char* text);
extern "C" void hhweb_recording_key();

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kReportFrames = 300;

struct Page {
    app::Options options;
    std::unique_ptr<hh::WebCanvas> canvas;
    std::unique_ptr<hh::GlRenderer> renderer;
    hh::WebInput input;
    hh::WebPageState state;
    Bot bot;
    hh::DrawModule* draw = nullptr;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<hh::AudioMixer> mixer;
    std::unique_ptr<hh::InputRecorder> recorder;
    hh::FramePacer pacer{kStep};
    double startMs = 0;
    double lastMs = 0;
    double beginMs = 0, previousBeginMs = 0;
    double gameTime = 0;
    int stepsPerFrame = 1;
    bool away = false;
    bool drewFirst = false;
    bool outcomeShown = false;
    std::vector<double> frameMs;    // the page's work per frame
    std::vector<double> intervalMs; // from one animation frame to the next
};

Page* g_page = nullptr;

const char* Word(hh::RunOutcome o) {
    return o == hh::RunOutcome::Win ? "win" : o == hh::RunOutcome::Lose ? "lose" : "timeout";
}

void Report(Page& p) {
    std::vector<double> f = p.frameMs, gap = p.intervalMs;
    std::sort(f.begin(), f.end());
    std::sort(gap.begin(), gap.end());
    const hh::Vector2 px = p.canvas ? p.canvas->drawableSize() : hh::Vector2{};
    std::printf(
        "report: %zu frames at %dx%d: median %.2f ms, 90th percentile %.2f ms, slowest %.2f ms of work; "
        "median %.2f ms from frame to frame\n",
        f.size(), static_cast<int>(px.x), static_cast<int>(px.y), f[f.size() / 2],
        f[std::min(f.size() - 1, f.size() * 9 / 10)], f.back(), gap[gap.size() / 2]);
    std::fflush(stdout);
}

void Frame() {
    Page& p = *g_page;
    hh::World& world = p.session->world();
    const double begin = emscripten_get_now();
    const bool away = p.state.away();
    if (away != p.away) {
        p.away = away;
        world.SetClockPaused(away);
        hh::WebAudio::SetPaused(away);
        hh::Log::Write(away ? "page hidden: game paused" : "page shown: game goes on");
    }
    // Every game frame is one fixed step, as in a headless run, so that a recording made here
    // replays exactly. The bot and a report run one step per displayed frame; a person plays
    // on the clock, as many steps as the pacer fits to it. A hidden page runs none.
    int steps = p.stepsPerFrame;
    if (!p.options.bot && !p.options.report)
        steps = p.pacer.Advance((begin - p.lastMs) / 1000.0);
    if (away) {
        steps = 0;
        p.pacer = hh::FramePacer(kStep); // back on the page, play resumes where it was
    }
    p.lastMs = begin;
    p.previousBeginMs = p.beginMs;
    p.beginMs = begin;

    hh::Vector2 pixels{540, 960};
    if (p.canvas) {
        p.canvas->FollowLayout();
        pixels = p.canvas->drawableSize();
        p.input.SetSizes(p.canvas->cssSize(), pixels);
        hh::UiSystem::Of(world).SetScreenSize(pixels);
    }
    // A bot run may play several steps per displayed frame (to watch or test it faster);
    // only the last is drawn.
    for (int step = steps; step > 0 && world.outcome() == hh::RunOutcome::None; --step) {
        if (step == 1 && p.canvas)
            p.draw->Arm(pixels);
        world.Tick(kStep);
        if (p.recorder && !p.recorder->finished())
            p.recorder->EndFrame(pixels);
        hh::Analytics::PumpMainThread();
        if (!world.IsClockPaused())
            p.gameTime += kStep;
    }
    p.mixer->Update(world);

    const double end = emscripten_get_now();
    if (!p.drewFirst && p.canvas) {
        p.drewFirst = true;
        std::printf("first frame drawn %.0f ms after the page opened\n", end);
    } else if (p.options.report) {
        if (p.canvas)
            hh::gl().Finish();
        p.frameMs.push_back(emscripten_get_now() - begin);
        p.intervalMs.push_back(begin - p.previousBeginMs);
        if (static_cast<int>(p.frameMs.size()) == p.options.frames.value_or(kReportFrames))
            Report(p);
    }

    // The same last line as a headless run; the bot's run ends there, a person plays on.
    const hh::RunOutcome outcome = world.outcome();
    if (outcome != hh::RunOutcome::None && !p.outcomeShown) {
        p.outcomeShown = true;
        std::printf("result: %s after %.2f s\n", Word(outcome), p.gameTime);
        std::fflush(stdout);
        if (p.options.bot)
            emscripten_cancel_main_loop();
    } else if (outcome == hh::RunOutcome::None) {
        p.outcomeShown = false;
        if (p.options.bot && p.gameTime >= p.options.seconds) {
            std::printf("result: timeout after %.2f s\n", p.gameTime);
            std::fflush(stdout);
            emscripten_cancel_main_loop();
        }
    }
}

} // namespace

// Ends the recording (the R key, or the page's own button) and hands it to the page: to the
// console line by line between two marker lines, and as a file to download.
extern "C" EMSCRIPTEN_KEEPALIVE void hhweb_recording_finish() {
    if (!g_page || !g_page->recorder || g_page->recorder->finished())
        return;
    g_page->recorder->Finish();
    const std::string& text = g_page->recorder->text();
    std::printf("recording begins\n");
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::printf("%s\n", text.substr(at, end - at).c_str());
        at = end + 1;
    }
    std::printf("recording ends\n");
    std::fflush(stdout);
    hhweb_offer_download("heisthold-recording.txt", text.c_str());
}

// Seconds of game time so far (the page's tests read it).
extern "C" EMSCRIPTEN_KEEPALIVE double hhweb_game_time() {
    return g_page ? g_page->gameTime : 0;
}

// Metres along the path the navigation plans between two points; -1 when there is none (the
// page's tests compare it with the desktop build's).
extern "C" EMSCRIPTEN_KEEPALIVE float hhweb_path_length(float fx, float fy, float fz, float tx, float ty,
                                                        float tz) {
    hh::NavigationWorld* nav =
        g_page && g_page->session ? g_page->session->world().GetModule<hh::NavigationWorld>() : nullptr;
    std::vector<hh::Vector3> corners;
    if (!nav || !nav->FindPath({fx, fy, fz}, {tx, ty, tz}, corners))
        return -1;
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += hh::Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

int main(int argc, char** argv) {
    hh::Result<app::Options> parsed = app::ParseOptions(argc, argv);
    if (!parsed) {
        std::printf("heisthold: %s\n", parsed.error().c_str());
        return 64;
    }
    g_page = new Page(); // lives as long as the page
    Page& p = *g_page;
    p.options = *parsed;
    p.options.dataDir = "/data";
    p.options.assets = "/assets";
    hhweb_storage_mount(p.options.dataDir.c_str());
    if (p.options.bot)
        p.stepsPerFrame = std::clamp(emscripten_run_script_int("Module.hhSpeed || 1"), 1, 8);

    hh::Result<std::unique_ptr<hh::WebCanvas>> canvas = hh::WebCanvas::Open();
    if (canvas) {
        p.canvas = std::move(canvas).value();
        hh::Result<std::unique_ptr<hh::GlRenderer>> renderer = hh::GlRenderer::Create();
        if (renderer) {
            p.renderer = std::move(renderer).value();
            if (auto font = hh::FontAtlas::Load(hh::FontAtlas::FindDefaultFont()); font)
                p.renderer->SetFont(std::move(font).value());
            else
                std::printf("%s; texts are not drawn\n", font.error().c_str());
        } else {
            std::printf("%s: playing without drawing\n", renderer.error().c_str());
            p.canvas.reset();
        }
    } else {
        std::printf("%s: playing without drawing\n", canvas.error().c_str());
    }

    p.session = app::GameSession::Start(p.options, [&](hh::World& w) {
        if (p.canvas) {
            p.draw = &w.AddModule<hh::DrawModule>(*p.renderer);
            hh::UiSystem::Of(w).SetScreenSize(p.canvas->drawableSize());
        }
        w.AddInputSource(p.options.bot ? static_cast<hh::InputSource*>(&p.bot) : &p.input);
    });
    if (!p.session) {
        std::printf("result: bad data\n");
        return app::kExitBadData;
    }
    hh::AssetDatabase& db = p.session->assets();
    p.mixer = std::make_unique<hh::AudioMixer>();
    p.mixer->SetClipLookup([&db](const std::string& name) {
        return dynamic_cast<const hh::AudioClip*>(db.Load("clip", name, nullptr));
    });
    hh::WebAudio::Attach(*p.mixer);
    hh::WebHaptics::Install();
    if (!p.options.record.empty()) {
        const hh::Vector2 screen = p.canvas ? p.canvas->drawableSize() : hh::Vector2{540, 960};
        p.recorder = std::make_unique<hh::InputRecorder>(
            p.session->world(), app::RecordingHeaderFor(p.options, p.options.assets, screen));
        hhweb_recording_key();
    }
    p.startMs = p.lastMs = emscripten_get_now();
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
