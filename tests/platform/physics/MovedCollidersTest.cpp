/*
 * Checks that raycasts answer for the scene as it is now, after colliders were moved, switched,
 * destroyed or given a new mesh. A query is made first so that physics has already taken in the
 * old scene; then the scene changes and the next query must give the new distance. Settings
 * written straight into a collider's fields are the exception: they are tested only after a Tick
 * that runs the fixed step.
 */
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace hh {
namespace {

// A unit box at x = 5 under a parent under a grandparent, all at the origin, and a ray along +x:
// each case changes the scene by code and the very next query must see the change, with no
// frame run and no sync asked for.
class MovedScene {
public:
    // The pointers below refer to objects created in this world. After a case has destroyed one of
    // them it must not be used again; Distance uses none of them.
    World world;
    GameObject* grandparent;
    GameObject* parent;
    BoxCollider* box;

    MovedScene() {
        world.AddModule<PhysicsWorld>();
        grandparent = world.CreateGameObject("Grandparent");
        parent = world.CreateGameObject("Parent", &grandparent->transform());
        GameObject* go = world.CreateGameObject("Box", &parent->transform());
        // The box is one unit wide, so its near face is at 5 - 0.5 = 4.5, the distance of an
        // unchanged scene.
        go->transform().SetLocalPosition({5, 0, 0});
        box = go->AddComponent<BoxCollider>();
    }
    // Distance to what the ray from the origin along +x hits, or -1.
    float Distance() {
        // A real distance is not negative, so -1 cannot be mistaken for a hit.
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100) ? hit.distance : -1.0f;
    }
};

struct MoveCase {
    const char* name;
    std::function<void(MovedScene&)> change;
    float distance; // -1 for a miss
};

TEST(MovedColliders, TheNextQuerySeesEveryKindOfChange) {
    const MoveCase cases[] = {
        {"moved by code",
         [](MovedScene& s) {
             s.box->transform().SetPosition({8, 0, 0});
         },
         7.5f},
        {"its parent moved",
         [](MovedScene& s) {
             // The local offset of 5 adds to the parent's 3: centre at 8, face at 7.5.
             s.parent->transform().SetPosition({3, 0, 0});
         },
         7.5f},
        {"its grandparent turned away",
         [](MovedScene& s) {
             // Half a turn about y swings the box to x = -5, behind the start of the ray.
             s.grandparent->transform().SetEulerAngles({0, 180, 0});
         },
         -1},
        {"scaled through its parent",
         [](MovedScene& s) {
             // The scale stretches both the offset and the box: centre at 10, half width 1, face
             // at 9.
             s.parent->transform().SetLocalScale({2, 1, 1});
         },
         9.0f},
        {"moved under another parent",
         [](MovedScene& s) {
             // Passing false keeps the local position, so the box lands at 2 + 5 = 7. Keeping the
             // world position would give 4.5 again and prove nothing.
             GameObject* other = s.world.CreateGameObject("Other");
             other->transform().SetPosition({2, 0, 0});
             s.box->transform().SetParent(&other->transform(), false);
         },
         6.5f},
        {"disabled", [](MovedScene& s) { s.box->set_enabled(false); }, -1},
        {"disabled, then enabled again",
         [](MovedScene& s) {
             s.box->set_enabled(false);
             // Makes physics notice the disabled box before it is enabled again; without this
             // query the two switches could cancel out unseen.
             s.Distance();
             s.box->set_enabled(true);
         },
         4.5f},
        {"its parent deactivated", [](MovedScene& s) { s.parent->SetActive(false); }, -1},
        {"reactivated after a query while inactive",
         [](MovedScene& s) {
             s.parent->SetActive(false);
             s.Distance();
             s.parent->SetActive(true);
         },
         4.5f},
        {"the collider destroyed", [](MovedScene& s) { s.world.Destroy(s.box); }, -1},
        {"its parent destroyed", [](MovedScene& s) { s.world.Destroy(s.parent); }, -1},
        {"destroyed, and the frame ended",
         [](MovedScene& s) {
             // Unlike the case above that only destroys the collider, this one also lets a frame
             // end before the query.
             s.world.Destroy(s.box);
             s.world.Tick(0.02f);
         },
         -1},
        {"another added in front",
         [](MovedScene& s) {
             // The old box is still there at 4.5; the nearer face at 1.5 must win.
             GameObject* go = s.world.CreateGameObject("Front");
             go->transform().SetPosition({2, 0, 0});
             go->AddComponent<BoxCollider>();
         },
         1.5f},
        {"moved in a frame, then by code",
         [](MovedScene& s) {
             // The frame run first must not leave physics believing that it is up to date when the
             // later move comes.
             s.world.Tick(0.02f);
             s.box->transform().SetLocalPosition({3, 0, 0});
         },
         2.5f},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        MovedScene scene;
        // Also brings physics up to date with the untouched scene, so that the change has to be
        // noticed and is not just part of the first look.
        ASSERT_FLOAT_EQ(scene.Distance(), 4.5f);
        c.change(scene);
        EXPECT_FLOAT_EQ(scene.Distance(), c.distance);
    }
}

TEST(MovedColliders, AMeshReplacedInPlaceIsSeenByTheNextQuery) {
    World world;
    world.AddModule<PhysicsWorld>();
    MeshCollider* mesh = world.CreateGameObject("Mesh")->AddComponent<MeshCollider>();
    // The ray comes down from y = 5 through the inside of the triangle. The second mesh has the
    // same number of vertices and the same indices, only 2 higher, so a check of counts alone
    // would miss the swap; the hit moves from 5 to 3.
    mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    mesh->SetMesh({{-1, 2, -1}, {1, 2, -1}, {0, 2, 1}}, {0, 1, 2});
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    // An empty mesh is accepted and leaves nothing to hit.
    mesh->SetMesh({}, {});
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

// Settings changed in place, with no move, are read by the fixed step's pass over all colliders.
TEST(MovedColliders, SettingsChangedInPlaceAreSeenFromTheNextFixedStep) {
    MovedScene scene;
    ASSERT_FLOAT_EQ(scene.Distance(), 4.5f);
    scene.box->size = {3, 1, 1};
    scene.box->isTrigger = true;
    // Neither field write moves the transform, so the query waits for this tick to pick them up.
    scene.world.Tick(0.02f);
    // Three units wide, the box now begins at 5 - 1.5 = 3.5. It is already a trigger, which this
    // query still hits by default and the next one is told to ignore.
    EXPECT_FLOAT_EQ(scene.Distance(), 3.5f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, kDefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
}

} // namespace
} // namespace hh
