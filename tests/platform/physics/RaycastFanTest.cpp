#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace hh {
namespace {

// A fan must give every ray exactly what a ray of its own gives: the same collider and the same
// distance, point and normal to the bit. The scenes below are built to reach each way the fan
// answers: a few colliders near the rays, so many that it gathers a shorter reach or walks each
// ray, rays that start inside or on shapes, and walls that share a face.
class FanScene {
public:
    World world;
    std::vector<Collider*> colliders;
    std::mt19937 rng{11};

    FanScene() { world.AddModule<PhysicsWorld>(); }

    template <class T> T* Add(Vector3 at, float yaw = 0, float pitch = 0) {
        GameObject* go = world.CreateGameObject("C" + std::to_string(colliders.size()));
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles({pitch, yaw, 0});
        T* c = go->AddComponent<T>();
        colliders.push_back(c);
        return c;
    }

    // Boxes, half of them turned, with spheres, capsules along each axis, a few triggers and a
    // few on layer 8, over a square of `side` metres.
    void Mixed(int count, float side) {
        std::uniform_real_distribution<float> pos(-side / 2, side / 2), ext(0.2f, 3.0f), ang(0, 360);
        for (int i = 0; i < count; ++i) {
            const Vector3 at(pos(rng), ext(rng) * 0.3f, pos(rng));
            Collider* c = nullptr;
            switch (i % 5) {
            case 0:
            case 1:
            case 2: {
                auto* b = Add<BoxCollider>(at, i % 2 ? ang(rng) : 0.0f, i % 7 == 0 ? ang(rng) : 0.0f);
                b->size = {ext(rng), ext(rng), ext(rng)};
                c = b;
                break;
            }
            case 3:
                c = Add<SphereCollider>(at);
                static_cast<SphereCollider*>(c)->radius = ext(rng) * 0.4f;
                break;
            default:
                c = Add<CapsuleCollider>(at, ang(rng));
                static_cast<CapsuleCollider*>(c)->direction = i % 3;
                break;
            }
            c->isTrigger = i % 9 == 0;
            c->gameObject().set_layer(i % 13 == 0 ? 8 : 0);
        }
    }

    // A slanted triangle mesh, hit from either side.
    void Ramp(Vector3 at) {
        Add<MeshCollider>(at)->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 2, 2}, {-2, 2, 2}}, {0, 1, 2, 0, 2, 3});
    }

    // Unturned walls side by side along x, each sharing its faces with the next, on a grid.
    void Walls() {
        for (int i = 0; i < 12; ++i)
            for (int k = 0; k < 3; ++k) {
                auto* b =
                    Add<BoxCollider>({static_cast<float>(i) - 6.0f, 0.5f, static_cast<float>(k) * 3.0f});
                b->size = {1, 1, 1};
            }
    }

    // Where fans start: anywhere, at shapes' centres (inside), and on box faces.
    std::vector<Vector3> Origins(int count) {
        std::uniform_real_distribution<float> pos(-12, 12), height(0, 1.5f);
        std::uniform_int_distribution<size_t> pick(0, colliders.size() - 1);
        std::vector<Vector3> out;
        for (int i = 0; i < count; ++i) {
            Collider* c = colliders[pick(rng)];
            Vector3 o(pos(rng), height(rng), pos(rng));
            if (i % 3 == 1)
                o = c->transform().position();
            if (i % 3 == 2) {
                if (auto* b = dynamic_cast<BoxCollider*>(c); b && b->transform().eulerAngles().y == 0)
                    o = b->transform().position() + Vector3(b->size.x * 0.5f, 0, 0); // on the face
                else if (auto* k = dynamic_cast<CapsuleCollider*>(c))
                    o = k->transform().position() + Vector3(0, 0, k->radius); // on the surface
            }
            out.push_back(o);
        }
        return out;
    }

    // Every ray of the fan against a ray of its own.
    void ExpectSameAsOneByOne(Vector3 origin, const std::vector<Vector3>& directions, float reach, int mask,
                              QueryTriggerInteraction triggers) {
        std::vector<RaycastHit> fan(directions.size());
        Physics::RaycastFan(origin, directions, fan, reach, mask, triggers);
        for (size_t i = 0; i < directions.size(); ++i) {
            RaycastHit one;
            const bool hit = Physics::Raycast(origin, directions[i], one, reach, mask, triggers);
            SCOPED_TRACE("ray " + std::to_string(i));
            ASSERT_EQ(fan[i].collider, hit ? one.collider : nullptr);
            if (!hit)
                continue;
            ++hits;
            EXPECT_EQ(fan[i].distance, one.distance);
            EXPECT_EQ(fan[i].point, one.point);
            EXPECT_EQ(fan[i].normal, one.normal);
        }
    }

    // Fans of every kind from each origin: a flat vision fan, rays in any direction (one of no
    // length), rays along the axes, and more rays than the fan takes at a time.
    void CheckFans(const std::vector<Vector3>& origins) {
        std::uniform_real_distribution<float> unit(-1, 1), yaw(0, 360);
        int n = 0;
        for (const Vector3& o : origins) {
            SCOPED_TRACE("origin " + std::to_string(n));
            std::vector<Vector3> flat;
            const float heading = yaw(rng);
            for (int i = 0; i <= 40; ++i) {
                const float r = (heading - 30.0f + 1.5f * static_cast<float>(i)) * Mathf::Deg2Rad;
                flat.push_back({std::sin(r), 0, std::cos(r)});
            }
            std::vector<Vector3> any;
            for (int i = 0; i < (n % 4 == 0 ? 150 : 20); ++i)
                any.push_back({unit(rng), unit(rng) * 0.5f, unit(rng)});
            any.push_back({0, 0, 0});
            const std::vector<Vector3> axes = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                               {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
            const float reaches[] = {8, 40, Physics::kInfinity, 0};
            const float reach = reaches[n % 4];
            const int mask = n % 2 ? ~0 : kDefaultRaycastLayers & ~(1 << 8);
            const auto triggers = n % 3 ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
            ExpectSameAsOneByOne(o, flat, reach, mask, triggers);
            ExpectSameAsOneByOne(o, any, reach, mask, triggers);
            ExpectSameAsOneByOne(o, axes, reach, mask, triggers);
            ++n;
        }
    }

    int hits = 0;
};

TEST(RaycastFan, EachRayHitsWhatItsOwnRaycastHits) {
    struct Case {
        const char* name;
        int colliders;
        float side;
        bool walls;
    };
    const Case cases[] = {
        {"a few colliders", 40, 30, false},
        {"a furnished level", 300, 40, true},
        {"a crowded room: fans gather a shorter reach, or walk each ray", 2500, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FanScene scene;
        scene.Mixed(c.colliders, c.side);
        scene.Ramp({2, 0, 2});
        if (c.walls)
            scene.Walls();
        scene.CheckFans(scene.Origins(40));
        EXPECT_GT(scene.hits, 500);
        // After some move, some go and some come back.
        std::uniform_real_distribution<float> unit(-1, 1);
        for (size_t k = 0; k < scene.colliders.size(); k += 5)
            scene.colliders[k]->transform().Translate({unit(scene.rng) * 2, 0, unit(scene.rng) * 2});
        for (size_t k = 1; k < scene.colliders.size(); k += 11)
            scene.colliders[k]->set_enabled(false);
        scene.CheckFans(scene.Origins(20));
    }
}

TEST(RaycastFan, WallsThatShareFacesGiveTheEarlierWallAsOneRayDoes) {
    FanScene scene;
    scene.Walls();
    // Rays along the row meet each shared face at one distance from two walls.
    std::vector<Vector3> along;
    for (int i = -5; i <= 5; ++i)
        along.push_back({1, 0, static_cast<float>(i) * 0.01f});
    for (float z : {0.0f, 0.2f, 3.0f})
        scene.ExpectSameAsOneByOne({-8, 0.5f, z}, along, 30, kDefaultRaycastLayers,
                                   QueryTriggerInteraction::UseGlobal);
    scene.ExpectSameAsOneByOne({-5.5f, 0.5f, 0}, along, 30, kDefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal); // from inside the second wall
    EXPECT_GT(scene.hits, 30);
}

TEST(RaycastFan, WithoutAWorldOrColliderNothingIsHit) {
    const std::vector<Vector3> dirs = {{1, 0, 0}, {0, 0, 1}};
    std::vector<RaycastHit> hits(2);
    hits[0].collider = reinterpret_cast<Collider*>(&hits); // stale values are cleared
    Physics::RaycastFan({0, 0, 0}, dirs, hits, 10);
    EXPECT_EQ(hits[0].collider, nullptr);
    World world;
    world.AddModule<PhysicsWorld>();
    world.MakeCurrent();
    Physics::RaycastFan({0, 0, 0}, dirs, hits, 10);
    EXPECT_EQ(hits[0].collider, nullptr);
    EXPECT_EQ(hits[1].collider, nullptr);
    // Fewer hits than directions: only as many rays as there are places for.
    GameObject* go = world.CreateGameObject("Box");
    go->transform().SetPosition({3, 0, 0});
    auto* box = go->AddComponent<BoxCollider>();
    std::vector<RaycastHit> one(1);
    Physics::RaycastFan({0, 0, 0}, dirs, one, 10);
    EXPECT_EQ(one[0].collider, box);
}

} // namespace
} // namespace hh
