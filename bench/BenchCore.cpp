// Frame loop and instantiation costs of the engine core.
#include "platform/core/World.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Reflect.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"

#include <benchmark/benchmark.h>

namespace {

// Both overrides are empty, so the time measured is the engine's own cost of running a frame over
// its behaviours.
struct Empty : hh::Behaviour {
    void Update() override {}
    void LateUpdate() override {}
};

struct Tuned : hh::Behaviour {
    float speed = 1.0f;
    int count = 0;
    hh::Vector3 offset;
};

void BM_Tick_EmptyBehaviours(benchmark::State& state) {
    hh::World world;
    for (int i = 0; i < 1000; ++i)
        world.CreateGameObject("o" + std::to_string(i))->AddComponent<Empty>();
    // One tick before the clock starts keeps work done just once, on the first frame, out of the
    // result.
    world.Tick(1.0f / 60);
    for (auto _ : state)
        world.Tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tick_EmptyBehaviours);

void BM_Instantiate_Template(benchmark::State& state) {
    // The template below names its components "BenchTuned", so the type is registered under that
    // name before the parse.
    hh::Reflect<Tuned>("BenchTuned")
        .Field("speed", &Tuned::speed)
        .Field("count", &Tuned::count)
        .Field("offset", &Tuned::offset);
    // 1 root with 199 children, 3 components each.
    hh::Json comps = hh::Json::array();
    // The three components differ in count (0, 1, 2), and the same array serves the root and each
    // child, which makes 600 components over 200 objects.
    for (int c = 0; c < 3; ++c)
        comps.push_back({{"type", "BenchTuned"}, {"speed", 2.5}, {"count", c}, {"offset", {1, 2, 3}}});
    hh::Json root = {{"name", "Root"}, {"components", comps}, {"children", hh::Json::array()}};
    for (int i = 0; i < 199; ++i)
        root["children"].push_back(
            {{"name", "c" + std::to_string(i)}, {"position", {i, 0, 0}}, {"components", comps}});
    hh::LoadErrors errors;
    auto t = hh::TemplateLoader::Parse(root, "bench", false, nullptr, errors);
    if (!t) {
        state.SkipWithError("template did not load");
        return;
    }
    hh::World world;
    for (auto _ : state) {
        hh::GameObject* go = hh::InstantiateTemplate(world, *t);
        state.PauseTiming();
        // Removing the copy with the clock paused keeps the world from growing, so each pass
        // instantiates into a world without earlier copies.
        world.DestroyImmediate(go);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate_Template)->Unit(benchmark::kMicrosecond);

} // namespace
