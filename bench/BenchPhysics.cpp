// Ray and overlap queries on a 200-box scene: ours against Bullet's own rayTest on the same rays.
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// One box as both scenes build it: euler is in degrees and size holds full edge lengths, which
// BulletScene halves.
struct BoxSpec {
    hh::Vector3 position;
    hh::Vector3 euler;
    hh::Vector3 size;
};
// The unit direction makes a distance along the ray a length in metres, and the end point origin +
// direction * kRayLength.
struct Ray {
    hh::Vector3 origin;
    hh::Vector3 direction; // unit
};

// Both the reach of our queries and the factor that turns Bullet's hit fraction into metres: a
// fraction of 0.25 is 7.5 m.
constexpr float kRayLength = 30.0f;

// 200 boxes of furniture to wall size, some turned, over a 60 x 60 m level; rays cast from eye
// height in every horizontal-ish direction, as the vision cones do. Same seed, same scene.
std::vector<BoxSpec> Boxes() {
    // The fixed seed lets each scene call Boxes() for itself and still get the same boxes in the
    // same order, which the index matching in Agreement relies on.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-30, 30), size(0.3f, 4), yaw(0, 360), tilt(0, 1);
    std::vector<BoxSpec> out;
    for (int i = 0; i < 200; ++i) {
        // Braced initialisers are evaluated left to right, so the draws from the shared generator
        // come in a fixed order.
        BoxSpec b{{pos(rng), size(rng) * 0.5f, pos(rng)}, {0, 0, 0}, {size(rng), size(rng), size(rng)}};
        // Boxes 0, 3, 6 and so on up to 198 are turned, 67 of the 200, with a pitch below 20
        // degrees. The others stay aligned to the axes and draw nothing here, so changing this
        // condition changes the boxes that follow too.
        if (i % 3 == 0)
            b.euler = {tilt(rng) * 20, yaw(rng), 0};
        out.push_back(b);
    }
    return out;
}

std::vector<Ray> Rays() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-30, 30), angle(0, 6.2831853f), dy(-0.2f, 0.2f), h(0.2f, 2);
    std::vector<Ray> out;
    for (int i = 0; i < 4096; ++i) {
        float a = angle(rng);
        // The horizontal part has length 1 and dy stays within 0.2, so a ray climbs or dips by
        // about 11 degrees at most. An angle of 0 looks along +z.
        hh::Vector3 d(std::sin(a), dy(rng), std::cos(a));
        out.push_back({{pos(rng), h(rng), pos(rng)}, d.normalized()});
    }
    return out;
}

struct OurScene {
    hh::World world;
    // Agreement looks up a collider here by the index stored in the matching Bullet object, so the
    // order must not change.
    std::vector<hh::Collider*> colliders; // in the order of Boxes()
    OurScene() {
        world.AddModule<hh::PhysicsWorld>();
        for (const BoxSpec& b : Boxes()) {
            hh::GameObject* go = world.CreateGameObject("Box");
            go->transform().SetPosition(b.position);
            go->transform().SetRotation(hh::Quaternion::Euler(b.euler));
            auto* box = go->AddComponent<hh::BoxCollider>();
            box->size = b.size;
            colliders.push_back(box);
        }
        // The Physics calls take no world argument, so this world is made current before the sync
        // and the queries that follow.
        world.MakeCurrent();
        hh::Physics::SyncTransforms();
    }
};

// The same boxes in a bare Bullet collision world, with no dynamics. Members are built in the
// order declared, and the dispatcher and world take the addresses of those above them.
struct BulletScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    BulletScene() {
        for (const BoxSpec& b : Boxes()) {
            // Both scenes turn the angles into a quaternion with the same function, so a
            // difference in Euler conventions can't show up as a disagreement.
            hh::Quaternion q = hh::Quaternion::Euler(b.euler);
            // btBoxShape takes half extents, so a 4 m edge is passed as 2.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shapes.back().get());
            // Taken before the push, so the index equals the object's place in objects and its
            // box's place in Boxes().
            obj->setUserIndex(static_cast<int>(objects.size()));
            obj->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                                               btVector3(b.position.x, b.position.y, b.position.z)));
            world.addCollisionObject(obj.get());
            objects.push_back(std::move(obj));
        }
        world.updateAabbs();
    }
};

// How often the two agree on the whole ray set: `sameBox` counts rays with the same box hit (or
// none); `sameDistance` also needs the distance within 1e-4 m. Bullet's default ray test is a
// subsimplex convex cast that stops up to about a centimetre short, so the reference for
// distances is its more exact GJK cast.
void Agreement(benchmark::State& state, OurScene& ours, BulletScene& bullet, const std::vector<Ray>& rays) {
    int sameBox = 0, sameDistance = 0;
    for (const Ray& r : rays) {
        hh::RaycastHit hit;
        bool h = hh::Physics::Raycast(r.origin, r.direction, hit, kRayLength);
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        hh::Vector3 e = r.origin + r.direction * kRayLength;
        btVector3 to(e.x, e.y, e.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        bullet.world.rayTest(from, to, cb);
        // One side hit and the other missed: the ray counts towards neither total.
        if (h != cb.hasHit())
            continue;
        // Both missed, so there is no box or distance to compare and the ray counts as full
        // agreement.
        if (!h) {
            ++sameBox;
            ++sameDistance;
            continue;
        }
        if (hit.collider != ours.colliders[static_cast<size_t>(cb.m_collisionObject->getUserIndex())])
            continue;
        ++sameBox;
        // Bullet reports the hit as a fraction of the segment from start to end, so 0.5 becomes 15
        // m before the comparison.
        if (std::fabs(hit.distance - cb.m_closestHitFraction * kRayLength) < 1e-4f)
            ++sameDistance;
    }
    // A double, so the divisions below give shares rather than whole numbers: 4000 matching rays
    // of 4096 give about 0.977.
    const double n = static_cast<double>(rays.size());
    state.counters["sameBox"] = sameBox / n;
    state.counters["sameDistance"] = sameDistance / n;
}

void BM_Raycast_Ours(benchmark::State& state) {
    OurScene scene;
    std::vector<Ray> rays = Rays();
    {
        BulletScene bullet;
        // Runs ahead of the timed loop, so the agreement shares join the report without adding to
        // the time.
        Agreement(state, scene, bullet, rays);
    }
    size_t i = 0;
    int64_t hits = 0;
    hh::RaycastHit hit;
    for (auto _ : state) {
        // The index wraps round the set, so pass 4096 casts ray 0 again.
        const Ray& r = rays[i++ % rays.size()];
        bool h = hh::Physics::Raycast(r.origin, r.direction, hit, kRayLength);
        hits += h;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast_Ours);

// Leaves off the GJK flag that Agreement sets, so this times Bullet's default ray test.
void BM_Raycast_Bullet(benchmark::State& state) {
    BulletScene scene;
    std::vector<Ray> rays = Rays();
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        // Converting the ray and setting up the callback happen inside the loop, so they are part
        // of the measured time.
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        hh::Vector3 e = r.origin + r.direction * kRayLength;
        btVector3 to(e.x, e.y, e.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        scene.world.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_closestHitFraction);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast_Bullet);

void BM_OverlapSphere_R3(benchmark::State& state) {
    OurScene scene;
    // Just the origins of the rays are used, as sphere centres.
    std::vector<Ray> centres = Rays();
    size_t i = 0;
    int64_t found = 0;
    for (auto _ : state) {
        // The result vector lives for one pass, so building and freeing it counts towards the
        // query's time.
        std::vector<hh::Collider*> touching =
            hh::Physics::OverlapSphere(centres[i++ % centres.size()].origin, 3.0f);
        found += static_cast<int64_t>(touching.size());
        benchmark::DoNotOptimize(touching.data());
    }
    state.SetItemsProcessed(state.iterations());
    // The mean number of colliders a sphere touches: 9000 found in 3000 passes gives 3.
    state.counters["perQuery"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere_R3);

} // namespace
