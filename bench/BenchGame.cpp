// Whole-game costs: a headless frame of each shipped level (with its heap allocations), the
// start-up to the first frame, and one profile save.
#include "AllocationCounter.h"
#include "flow/GameSetup.h"
#include "flow/LevelLoader.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/input/TouchScript.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferencesStore.h"
#include "profile/LevelOverride.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

struct Quiet : hh::LogSink {
    void Write(std::string_view) override {}
};

// A game as the program sets it up, on a level of the shipped scene, in a data folder of its own.
class Game {
public:
    explicit Game(int level)
        : m_dir(std::filesystem::temp_directory_path() / ("hh-bench-" + std::to_string(::getpid()))),
          m_prefs((m_dir / "prefs.json").string()) {
        std::filesystem::create_directories(m_dir);
        m_previousSink = hh::Log::SetSink(&m_quiet);
        GameSetup::RegisterAllTypes();
        hh::AssetDatabase::SetCurrent(&m_db);
        m_settings = *m_db.LoadProject();
        hh::DataDirectory::SetCurrent(m_dir.string());
        hh::PlayerPrefs::Use(&m_prefs);
        world = std::make_unique<hh::World>(hh::World::Config{1, &m_settings});
        GameSetup::AddEngineModules(*world);
        hh::UseSceneFiles(*world, m_db);
        ApplyLevelOverride(level);
        // The start button once the loading page is done, then a finger held down and dragged
        // up: the thief runs and the neighbours look about, as in play.
        auto script = hh::TouchScript::Parse(
            "3.6 click UIManager/UIStart/ButtonStart\n4.0 down 540 700\n4.1 move 560 860\n");
        m_script = std::make_unique<hh::TouchScript>(std::move(script).value());
        world->AddInputSource(m_script.get());
        ok = world->LoadSceneNow(m_settings.startScene);
    }
    ~Game() {
        world.reset();
        hh::PlayerPrefs::Use(nullptr);
        hh::AssetDatabase::SetCurrent(nullptr);
        hh::Log::SetSink(m_previousSink);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    int levelCount() const {
        return LevelLoader::Instance ? static_cast<int>(LevelLoader::Instance->levels.size()) : 0;
    }

    std::unique_ptr<hh::World> world;
    bool ok = false;

private:
    std::filesystem::path m_dir;
    hh::PreferencesStore m_prefs;
    Quiet m_quiet;
    hh::LogSink* m_previousSink = nullptr;
    hh::AssetDatabase m_db{HH_ASSETS_DIR};
    hh::ProjectSettings m_settings;
    std::unique_ptr<hh::TouchScript> m_script;
};

// Frames over which a level's allocations are counted, at the least.
constexpr uint64_t kCountedFrames = 300;

void BM_Frame_Level(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Game game(level);
    if (!game.ok || game.levelCount() < level) {
        state.SkipWithError("no such level");
        return;
    }
    // Past the loading and start pages and what the first moments of play make once (the first
    // copy of each effect, the first chase's marker).
    for (int i = 0; i < 600; ++i)
        game.world->Tick(1.0f / 60.0f);
    // HH_ALLOC_TRACE=N prints the stacks of the first N allocations of the counted frames.
    if (const char* trace = std::getenv("HH_ALLOC_TRACE"))
        TraceAllocations(std::atoi(trace));
    StartCountingAllocations();
    for (auto _ : state)
        game.world->Tick(1.0f / 60.0f);
    // The count wants a long steady stretch however few frames the timing took; frames after
    // the loop are not timed.
    uint64_t frames = static_cast<uint64_t>(state.iterations());
    for (; frames < kCountedFrames; ++frames)
        game.world->Tick(1.0f / 60.0f);
    TraceAllocations(0);
    // Stopped first: the counter's own entry in the report is an allocation too.
    const uint64_t allocations = StopCountingAllocations();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame_Level)->DenseRange(1, 30)->Unit(benchmark::kMicrosecond);

void BM_Startup_Level1(benchmark::State& state) {
    for (auto _ : state) {
        Game game(1);
        game.world->Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(game.ok);
    }
}
BENCHMARK(BM_Startup_Level1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ProfileSave(benchmark::State& state) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hh-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    hh::PreferencesStore store((dir / "prefs.json").string());
    store.SetString("DataSave", std::string(400, 'x'));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Save().ok());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

} // namespace
