// Navmesh bake and crowd step on a 100 x 100 m level.
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// A 100 x 100 m floor cut into 5 x 5 rooms of 20 m by walls with 4 m doorways, with a crate and
// a switchable obstacle in each room.
void BuildLevel(hh::World& world) {
    auto box = [&](hh::Vector3 at, hh::Vector3 size, bool ground) {
        hh::GameObject* go = world.CreateGameObject("Box");
        go->transform().SetPosition(at);
        auto* c = go->AddComponent<hh::BoxCollider>();
        c->size = size;
        c->navigation = ground;
    };
    box({0, -0.1f, 0}, {100, 0.2f, 100}, true);
    for (int i = 1; i < 5; ++i) {
        float line = -50.0f + 20.0f * static_cast<float>(i);
        for (int j = 0; j < 5; ++j) {
            float mid = -50.0f + 20.0f * static_cast<float>(j) + 10.0f;
            // Two 8 m wall pieces either side of a doorway at each room's middle.
            box({line, 1.5f, mid - 6}, {0.3f, 3, 8}, false);
            box({line, 1.5f, mid + 6}, {0.3f, 3, 8}, false);
            box({mid - 6, 1.5f, line}, {8, 3, 0.3f}, false);
            box({mid + 6, 1.5f, line}, {8, 3, 0.3f}, false);
        }
    }
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 5; ++z) {
            hh::Vector3 room(-40.0f + 20.0f * static_cast<float>(x), 0,
                             -40.0f + 20.0f * static_cast<float>(z));
            box(room + hh::Vector3(4, 0.5f, 4), {2, 1, 1}, false);
            hh::GameObject* go = world.CreateGameObject("Obstacle");
            go->transform().SetPosition(room + hh::Vector3(-4, 0.5f, -4));
            go->AddComponent<hh::NavMeshObstacle>()->size = {3, 1, 3};
        }
}

void BM_Bake_100x100(benchmark::State& state) {
    hh::World world;
    auto& nav = world.AddModule<hh::NavigationWorld>();
    BuildLevel(world);
    for (auto _ : state) {
        hh::Status s = nav.Bake(world);
        if (!s.ok()) {
            state.SkipWithError(s.error().c_str());
            break;
        }
    }
}
BENCHMARK(BM_Bake_100x100)->Unit(benchmark::kMillisecond);

// 50 agents criss-crossing the level, each picking a new random destination when it arrives.
void BM_Agents_50(benchmark::State& state) {
    hh::World world;
    auto& nav = world.AddModule<hh::NavigationWorld>();
    BuildLevel(world);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> coord(-48, 48);
    std::vector<hh::NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        hh::GameObject* go = world.CreateGameObject("Agent");
        go->transform().SetPosition({coord(rng), 0, coord(rng)});
        agents.push_back(go->AddComponent<hh::NavMeshAgent>());
    }
    if (!nav.Bake(world).ok()) {
        state.SkipWithError("bake failed");
        return;
    }
    for (hh::NavMeshAgent* a : agents)
        a->SetDestination({coord(rng), 0, coord(rng)});
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 60; ++i) // past the first path searches
        nav.AfterUpdate(world, dt);
    for (auto _ : state) {
        nav.AfterUpdate(world, dt);
        state.PauseTiming();
        for (hh::NavMeshAgent* a : agents)
            if (hh::Vector3::Distance(a->transform().position(), a->destination()) < 1.0f)
                a->SetDestination({coord(rng), 0, coord(rng)});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Agents_50)->Unit(benchmark::kMicrosecond);

} // namespace
