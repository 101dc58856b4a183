// A frame of neighbours looking through their cones in a 200-box scene: each neighbour scans
// one 40-ray fan for both of his checks, and his cone rebuilds its drawn mesh after all other
// per-frame work. The neighbours turn every frame, so every cone's shape changes each frame.
#include "AllocationCounter.h"
#include "helper/MFieldOfView.h"
#include "neighbours/NeighBors.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct NeighbourScene {
    hh::World world;
    std::vector<hh::Transform*> neighbours;

    // `side`: the boxes' square, in metres; the neighbours walk the middle 60 x 60 m of it.
    explicit NeighbourScene(int count, int boxes = 200, float side = 60) {
        world.AddModule<hh::PhysicsWorld>();
        world.MakeCurrent();
        // Boxes of furniture to wall size over a 60 x 60 m level (200 unless asked otherwise).
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-30, 30), size(0.3f, 4), yaw(0, 360);
        std::uniform_real_distribution<float> boxPos(-side * 0.5f, side * 0.5f);
        for (int i = 0; i < boxes; ++i) {
            hh::GameObject* go = world.CreateGameObject("Box");
            const hh::Vector3 s{size(rng), size(rng), size(rng)};
            go->transform().SetPosition({boxPos(rng), s.y * 0.5f, boxPos(rng)});
            go->transform().SetRotation(hh::Quaternion::Euler({0, yaw(rng), 0}));
            go->AddComponent<hh::BoxCollider>()->size = s;
        }
        for (int i = 0; i < count; ++i) {
            hh::GameObject* n = world.CreateGameObject("Neighbour");
            n->transform().SetPosition({pos(rng), 0, pos(rng)});
            n->transform().SetRotation(hh::Quaternion::Euler({0, yaw(rng), 0}));
            auto* body = n->AddComponent<hh::CapsuleCollider>();
            body->center = {0, 1, 0};
            hh::GameObject* cone = world.CreateGameObject("Cone");
            cone->transform().SetParent(&n->transform(), false);
            cone->set_layer(2);
            auto* fov = cone->AddComponent<Varnok::Helper::MFieldOfView>();
            fov->m_radius = 60;
            fov->m_viewDistance = 8;
            fov->m_rayCount = 40;
            fov->m_offset = {0, 0.5f, 0};
            cone->AddComponent<hh::MeshFilter>();
            n->AddComponent<NeighBors>();
            neighbours.push_back(&n->transform());
        }
        hh::Physics::SyncTransforms();
        world.Tick(1.0f / 60); // first frame: set-ups run
    }

    void Frame() {
        for (hh::Transform* t : neighbours)
            t->Rotate({0, 3, 0});
        world.Tick(1.0f / 60);
    }
};

void BM_Frame_Neighbours(benchmark::State& state) {
    NeighbourScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame_Neighbours)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The growth curve: K neighbours with 40-ray cones among C colliders. The cost per neighbour-ray
// (items/s) should stay flat as K grows; allocations per frame are counted too.
void BM_Frame_Generated(benchmark::State& state) {
    NeighbourScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 10; ++i)
        scene.Frame();
    StartCountingAllocations();
    for (auto _ : state)
        scene.Frame();
    // Stopped first: the counter's own entry in the report is an allocation too.
    const uint64_t allocations = StopCountingAllocations();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 41);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame_Generated)
    ->ArgsProduct({{10, 50, 200}, {200, 2000}})
    ->ArgNames({"neighbours", "colliders"})
    ->Unit(benchmark::kMicrosecond);

// The same with the colliders at the density of 200 in 60 x 60 m, over a square as large as
// their number needs: what a frame costs for the colliders alone, apart from how crowded the
// rays' surroundings are (in the benchmark above 2,000 boxes fill the same square ten times over).
void BM_Frame_Spread(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(1));
    NeighbourScene scene(static_cast<int>(state.range(0)), colliders,
                         60.0f * std::sqrt(static_cast<float>(colliders) / 200.0f));
    for (int i = 0; i < 10; ++i)
        scene.Frame();
    for (auto _ : state)
        scene.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 41);
}
BENCHMARK(BM_Frame_Spread)
    ->ArgsProduct({{10, 50}, {200, 2000}})
    ->ArgNames({"neighbours", "colliders"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
