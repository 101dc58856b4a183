#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <random>

namespace hh {
namespace {

// A small scene: a unit box at x=5 (layer 0), a trigger box at x=3 on layer 8, a sphere at z=5,
// a capsule at z=-5, a box rotated 45° about y at x=-5 and a box scaled 4× at y=10.
class QueryScene : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddModule<PhysicsWorld>();
        box = Add<BoxCollider>("Box", {5, 0, 0});
        trigger = Add<BoxCollider>("Trigger", {3, 0, 0});
        trigger->isTrigger = true;
        trigger->gameObject().set_layer(8);
        sphere = Add<SphereCollider>("Sphere", {0, 0, 5});
        capsule = Add<CapsuleCollider>("Capsule", {0, 0, -5});
        rotated = Add<BoxCollider>("Rotated", {-5, 0, 0});
        rotated->size = {1, 1, 4};
        rotated->transform().SetEulerAngles({0, 45, 0});
        scaled = Add<BoxCollider>("Scaled", {0, 10, 0});
        scaled->transform().SetLocalScale({4, 1, 4});
    }
    template <class T> T* Add(const char* name, Vector3 at) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().SetPosition(at);
        return go->AddComponent<T>();
    }

    World world;
    BoxCollider* box = nullptr;
    BoxCollider* trigger = nullptr;
    SphereCollider* sphere = nullptr;
    CapsuleCollider* capsule = nullptr;
    BoxCollider* rotated = nullptr;
    BoxCollider* scaled = nullptr;
};

struct RayCase {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected; // object name, or nullptr for a miss
    float distance;
};

TEST_F(QueryScene, RaycastTable) {
    const int all = ~0;
    const RayCase cases[] = {
        {"hits the trigger first by default",
         {0, 0, 0},
         {1, 0, 0},
         100,
         all,
         QueryTriggerInteraction::UseGlobal,
         "Trigger",
         2.5f},
        {"ignoring triggers reaches the box",
         {0, 0, 0},
         {1, 0, 0},
         100,
         all,
         QueryTriggerInteraction::Ignore,
         "Box",
         4.5f},
        {"mask without layer 8 skips the trigger",
         {0, 0, 0},
         {1, 0, 0},
         100,
         1,
         QueryTriggerInteraction::Collide,
         "Box",
         4.5f},
        {"default mask keeps layer 8",
         {0, 0, 0},
         {2, 0, 0},
         100,
         kDefaultRaycastLayers,
         QueryTriggerInteraction::Collide,
         "Trigger",
         2.5f},
        {"too short", {0, 0, 0}, {1, 0, 0}, 2.4f, all, QueryTriggerInteraction::Collide, nullptr, 0},
        {"zero-length direction",
         {0, 0, 0},
         {0, 0, 0},
         100,
         all,
         QueryTriggerInteraction::Collide,
         nullptr,
         0},
        {"zero distance", {0, 0, 0}, {1, 0, 0}, 0, all, QueryTriggerInteraction::Collide, nullptr, 0},
        {"pointing away", {0, 0, 0}, {0, -1, 0}, 100, all, QueryTriggerInteraction::Collide, nullptr, 0},
        {"starts inside the box",
         {5, 0, 0},
         {1, 0, 0},
         100,
         all,
         QueryTriggerInteraction::Collide,
         nullptr,
         0},
        {"sphere", {0, 0, 0}, {0, 0, 1}, 100, all, QueryTriggerInteraction::Collide, "Sphere", 4.5f},
        {"capsule side", {0, 0, 0}, {0, 0, -1}, 100, all, QueryTriggerInteraction::Collide, "Capsule", 4.5f},
        {"capsule cap from above",
         {0, 5, -5},
         {0, -1, 0},
         100,
         all,
         QueryTriggerInteraction::Collide,
         "Capsule",
         4.0f},
        // The rotated box is 4 long along its own z, now pointing along (1,0,1)/√2: a ray along -x
        // at z=-0.9 meets it, which an unrotated 1-wide box would not.
        {"rotated box",
         {0, 0, -0.9f},
         {-1, 0, 0},
         100,
         all,
         QueryTriggerInteraction::Collide,
         "Rotated",
         5.0f + 0.9f - 0.70711f},
        {"scaled box is 4 wide",
         {1.9f, 20, 0},
         {0, -1, 0},
         100,
         all,
         QueryTriggerInteraction::Collide,
         "Scaled",
         9.5f},
        {"beside the scaled box",
         {2.1f, 20, 0},
         {0, -1, 0},
         100,
         all,
         QueryTriggerInteraction::Collide,
         nullptr,
         0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got)
            continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        Vector3 expectedPoint = c.origin + c.direction.normalized() * hit.distance;
        EXPECT_NEAR((hit.point - expectedPoint).magnitude(), 0.0f, 1e-4f);
        EXPECT_LT(Vector3::Dot(hit.normal, c.direction), 0.0f);
    }
}

TEST_F(QueryScene, DisabledAndInactiveTakeNoPartUntilRestored) {
    auto hitName = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, ~0, QueryTriggerInteraction::Ignore)
                   ? hit.collider->name()
                   : std::string("none");
    };
    EXPECT_EQ(hitName(), "Box");
    box->set_enabled(false);
    EXPECT_EQ(hitName(), "none");
    EXPECT_FALSE(Physics::CheckSphere({5, 0, 0}, 0.1f));
    box->set_enabled(true);
    EXPECT_EQ(hitName(), "Box");
    box->gameObject().SetActive(false);
    EXPECT_EQ(hitName(), "none");
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 1).empty());
    box->gameObject().SetActive(true);
    EXPECT_EQ(hitName(), "Box");
}

TEST_F(QueryScene, OverlapsFollowMaskTriggersAndShapes) {
    // Touches Box (x 4.5..5.5) and Trigger (x 2.5..3.5): listed in creation order.
    std::vector<Collider*> both = Physics::OverlapSphere({4, 0, 0}, 0.6f, ~0);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], box);
    EXPECT_EQ(both[1], trigger);
    EXPECT_EQ(Physics::OverlapSphere({4, 0, 0}, 0.6f, ~0, QueryTriggerInteraction::Ignore).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({4, 0, 0}, 0.6f, 1 << 8).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({4, 0, 0}, 0.4f, ~0).empty());

    // The rotated box's corner region: inside its AABB but outside the box itself.
    EXPECT_FALSE(Physics::CheckSphere({-5 + 1.4f, 0, -1.4f}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({-5 + 1.2f, 0, 1.2f}, 0.1f));

    EXPECT_TRUE(Physics::CheckBox({0, 10, 1.9f}, {0.05f, 0.05f, 0.05f}));
    EXPECT_FALSE(Physics::CheckBox({0, 10, 2.1f}, {0.05f, 0.05f, 0.05f}));
    EXPECT_TRUE(Physics::CheckBox({0, 0, 0}, {0.6f, 0.6f, 4.6f})); // reaches the sphere and capsule
    EXPECT_FALSE(Physics::CheckBox({0, 0, 0}, {0.6f, 0.6f, 4.4f}));
}

TEST_F(QueryScene, CollidersFollowTheirTransformsAndParents) {
    GameObject* parent = world.CreateGameObject("Parent");
    box->transform().SetParent(&parent->transform());
    parent->transform().SetPosition({0, 0, 20});
    // A query right after a move by code sees the new pose, with no sync asked for.
    EXPECT_FALSE(Physics::CheckSphere({5, 0, 0}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 20}, 0.1f));
    world.Tick(0.02f); // and a frame does it without asking
    parent->transform().SetPosition({0, 0, 30});
    world.Tick(0.02f);
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 30}, 0.1f));
    EXPECT_EQ(box->bounds().center, Vector3(5, 0, 30));
}

TEST(PhysicsMesh, EmptyMeshTakesNoPartAndATriangleIsHit) {
    World world;
    world.AddModule<PhysicsWorld>();
    MeshCollider* mesh = world.CreateGameObject("Mesh")->AddComponent<MeshCollider>();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    EXPECT_TRUE(Physics::Raycast({0, -5, 0}, {0, 1, 0})); // from below too
    EXPECT_FALSE(Physics::Raycast({0.9f, 5, 0.9f}, {0, -1, 0}));
}

// Our ray path must agree with Bullet's own rayTest on the same boxes. Bullet's convex cast stops
// once it is within about 1e-2 of the surface (and always short of it), so distances are compared
// to that tolerance; the exact distances are checked against geometry in the table above.
TEST(PhysicsRaycast, SameHitsAsBulletOnRandomRays) {
    World world;
    world.AddModule<PhysicsWorld>();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld bullet(&dispatcher, &broadphase, &config);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-20, 20), ext(0.2f, 2.0f), ang(0, 360);
    std::vector<Collider*> ours;
    for (int i = 0; i < 200; ++i) {
        Vector3 p(pos(rng), pos(rng) * 0.1f, pos(rng));
        Vector3 size(ext(rng) * 2, ext(rng) * 2, ext(rng) * 2);
        Quaternion q = Quaternion::Euler(0, ang(rng), 0);
        GameObject* go = world.CreateGameObject("B");
        go->transform().SetPositionAndRotation(p, q);
        auto* b = go->AddComponent<BoxCollider>();
        b->size = size;
        ours.push_back(b);
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shapes.back().get());
        obj->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
        obj->setUserIndex(i);
        bullet.addCollisionObject(obj.get());
        objects.push_back(std::move(obj));
    }
    bullet.updateAabbs();
    int hits = 0, grazes = 0;
    for (int i = 0; i < 2000; ++i) {
        Vector3 o(pos(rng), pos(rng) * 0.1f, pos(rng));
        // Rays from inside or within Bullet's tolerance of a box say nothing about either side.
        if (Physics::CheckSphere(o, 0.05f, ~0))
            continue;
        float a = ang(rng) * Mathf::Deg2Rad;
        Vector3 d(std::sin(a), 0, std::cos(a));
        float len = 30;
        RaycastHit hit;
        bool got = Physics::Raycast(o, d, hit, len, ~0);
        btVector3 from(o.x, o.y, o.z), to = from + btVector3(d.x, d.y, d.z) * len;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bullet.rayTest(from, to, cb);
        SCOPED_TRACE(i);
        float theirs = cb.m_closestHitFraction * len;
        if (cb.hasHit() && (!got || hit.distance > theirs + 0.03f)) {
            // Bullet's convex cast reports grazing hits near edges and faces that are not there.
            // Every such disagreement must be one: an exact slab test on the box Bullet names,
            // in that box's own space, finds no hit.
            size_t k = static_cast<size_t>(cb.m_collisionObject->getUserIndex());
            const btTransform& xf = objects[k]->getWorldTransform();
            btVector3 lo = xf.invXform(from), ld = xf.getBasis().transpose() * (to - from);
            btVector3 he = shapes[k]->getHalfExtentsWithMargin();
            float tmin = 0, tmax = 1;
            for (int axis = 0; axis < 3; ++axis) {
                if (std::fabs(ld[axis]) < 1e-9f) {
                    if (std::fabs(lo[axis]) > he[axis])
                        tmax = -1;
                    continue;
                }
                float t1 = (-he[axis] - lo[axis]) / ld[axis], t2 = (he[axis] - lo[axis]) / ld[axis];
                tmin = std::max(tmin, std::min(t1, t2));
                tmax = std::min(tmax, std::max(t1, t2));
            }
            bool reallyHits = tmin <= tmax && (!got || tmin * len < hit.distance - 1e-4f);
            EXPECT_FALSE(reallyHits) << "Bullet found a real nearer hit that our query missed";
            ++grazes;
            continue;
        }
        ASSERT_EQ(got, cb.hasHit());
        if (!got)
            continue;
        ++hits;
        EXPECT_EQ(hit.collider, ours[static_cast<size_t>(cb.m_collisionObject->getUserIndex())]);
        EXPECT_GE(hit.distance, theirs - 1e-4f);
        EXPECT_LE(hit.distance, theirs + 0.03f);
    }
    EXPECT_GT(hits, 200);
    EXPECT_LT(grazes, 100) << "Bullet's false grazes stay rare";
}

} // namespace
} // namespace hh

namespace hh {
namespace {

// Only colliders that moved or changed are read again; a collider resized or re-centred in
// place, or moved under another parent, is one of them.
TEST_F(QueryScene, ShapesChangedInPlaceAreSeenByTheNextQuery) {
    RaycastHit hit;
    // Settings changed by code are read at the next sync, as every phase of a frame asks for one.
    auto distanceTo = [&](Vector3 origin, Vector3 direction) {
        Physics::SyncTransforms();
        return Physics::Raycast(origin, direction, hit, 50) ? hit.distance : -1.0f;
    };
    ASSERT_NEAR(distanceTo({5, 0, -10}, {0, 0, 1}), 9.5f, 1e-4f);
    box->size = {1, 1, 6};
    EXPECT_NEAR(distanceTo({5, 0, -10}, {0, 0, 1}), 7.0f, 1e-4f);
    box->center = {0, 0, -2};
    EXPECT_NEAR(distanceTo({5, 0, -10}, {0, 0, 1}), 5.0f, 1e-4f);
    sphere->radius = 2;
    EXPECT_NEAR(distanceTo({0, 0, 15}, {0, 0, -1}), 8.0f, 1e-4f);
    capsule->height = 6;
    capsule->direction = 2;
    EXPECT_NEAR(distanceTo({0, 0, -15}, {0, 0, 1}), 7.0f, 1e-4f);
    // Two parents whose versions sum alike: the move under the other one is still seen.
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    a->transform().SetPosition({0, 0, 1});
    a->transform().SetPosition({0, 0, 0}); // one change more than B: the box's own change evens it
    b->transform().SetPosition({0, 0, 20});
    box->transform().SetParent(&a->transform(), false);
    box->transform().SetLocalPosition({5, 0, 0});
    EXPECT_NEAR(distanceTo({5, 0, -10}, {0, 0, 1}), 5.0f, 1e-4f);
    box->transform().SetParent(&b->transform(), false);
    EXPECT_NEAR(distanceTo({5, 0, -10}, {0, 0, 1}), 25.0f, 1e-4f);
}

} // namespace
} // namespace hh

#include "platform/physics/RayTests.h"

namespace hh {
namespace {

// The query against testing every collider one by one with the same exact shapes: the same
// collider at the very same distance (ties go to the one made first), on a scene of every shape,
// turned and not, triggers and layers, while parts of it move between rounds of rays.
TEST(PhysicsRaycast, SameHitsAsTestingEveryColliderOnMixedMovingScenes) {
    World world;
    world.AddModule<PhysicsWorld>();
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> pos(-15, 15), ext(0.2f, 2.5f), ang(0, 360), unit(-1, 1);
    std::vector<Collider*> all;
    for (int i = 0; i < 240; ++i) {
        GameObject* go = world.CreateGameObject("C" + std::to_string(i));
        go->transform().SetPosition({pos(rng), pos(rng) * 0.2f, pos(rng)});
        if (i % 3 != 0)
            go->transform().SetEulerAngles({i % 5 == 0 ? ang(rng) : 0.0f, ang(rng), 0});
        Collider* c = nullptr;
        switch (i % 4) {
        case 0:
        case 1: {
            auto* b = go->AddComponent<BoxCollider>();
            b->size = {ext(rng), ext(rng), ext(rng)};
            c = b;
            break;
        }
        case 2:
            c = go->AddComponent<SphereCollider>();
            static_cast<SphereCollider*>(c)->radius = ext(rng) * 0.5f;
            break;
        default:
            c = go->AddComponent<CapsuleCollider>();
            static_cast<CapsuleCollider*>(c)->direction = i % 3;
            break;
        }
        c->isTrigger = i % 7 == 0;
        go->set_layer(i % 11 == 0 ? 8 : 0);
        all.push_back(c);
    }
    auto bruteForce = [&](Vector3 o, Vector3 d, float maxT, int mask, bool triggers, float& best) {
        Collider* found = nullptr;
        best = maxT;
        for (Collider* c : all) {
            if (!c->participates() || (c->isTrigger && !triggers) || !((mask >> c->gameObject().layer()) & 1))
                continue;
            ColliderGeometry g;
            c->ComputeGeometry(g);
            RayShape s;
            MakeRayShape(g, s);
            float t;
            Vector3 n;
            if (RayHit(s, o, d, best, t, n) && (t < best || !found)) {
                best = t;
                found = c;
            }
        }
        return found;
    };
    const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        int hits = 0;
        for (int i = 0; i < 600; ++i) {
            Vector3 o(pos(rng), pos(rng) * 0.2f, pos(rng));
            Vector3 d(unit(rng), unit(rng) * 0.3f, unit(rng));
            if (i % 3 == 1)
                d = axes[static_cast<size_t>(i) % 6];
            if (i % 5 == 2)
                o = all[static_cast<size_t>(i) % all.size()]->transform().position(); // from inside
            d = d.sqrMagnitude() > 1e-6f ? d.normalized() : Vector3(1, 0, 0);
            const float len = i % 50 == 0 ? 0.0f : 40.0f;
            const int mask = i % 2 ? ~0 : kDefaultRaycastLayers & ~(1 << 8);
            const bool triggers = i % 3 != 0;
            float want = 0;
            // The query divides by the length as given, so the same unit vector goes in here.
            Collider* expected = bruteForce(o, d / d.magnitude(), len, mask, triggers, want);
            RaycastHit hit;
            const bool got = Physics::Raycast(o, d, hit, len, mask,
                                              triggers ? QueryTriggerInteraction::Collide
                                                       : QueryTriggerInteraction::Ignore);
            ASSERT_EQ(got, expected != nullptr) << "ray " << i;
            if (!got)
                continue;
            ++hits;
            EXPECT_EQ(hit.collider, expected) << "ray " << i;
            EXPECT_EQ(hit.distance, want) << "ray " << i;
        }
        EXPECT_GT(hits, 150);
        // A quarter moves, a few go and come back, before the next round.
        for (size_t k = 0; k < all.size(); k += 4)
            all[k]->transform().Translate({unit(rng) * 3, 0, unit(rng) * 3});
        for (size_t k = 1; k < all.size(); k += 9)
            all[k]->set_enabled(!all[k]->enabled());
        all[5]->gameObject().SetActive(round % 2 != 0);
    }
}

} // namespace
} // namespace hh
