/*
 * Checks how transforms turn angles into directions, keep or change their pose under a new parent,
 * order their children and report that they moved. Each test builds a fresh World, gets its
 * transforms from the game objects that world creates, and compares vectors through ExpectNear
 * because the results pass through float trigonometry. The parent tests move from plain pose
 * arithmetic to its effects on root order, active state and refused cycles. The last test depends
 * on call order: listing of moved transforms begins with the first TakeMovedTransforms, and each
 * later take empties the list.
 */
#include "platform/core/World.h"

#include <gtest/gtest.h>
#include <vector>

namespace hh {
namespace {

// The tolerance is absolute and applies to each component by itself, so a failure names the axis
// that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, YawPointsAlongSinCosAndEulerRoundTrips) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
    };
    // Angles are in degrees, and a positive x angle tips forward downwards. For {30, 45, 0}: y =
    // -sin 30 = -0.5, while x and z are both cos 30 * sin 45 = 0.8660 * 0.7071 = 0.6124, as sin 45
    // equals cos 45.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 1}},
                          {{0, 90, 0}, {1, 0, 0}},
                          {{0, 180, 0}, {0, 0, -1}},
                          {{0, 270, 0}, {-1, 0, 0}},
                          {{0, 30, 0}, {0.5f, 0, 0.8660254f}},
                          {{90, 0, 0}, {0, -1, 0}},
                          {{30, 45, 0}, {0.6123724f, -0.5f, 0.6123724f}}};
    World w;
    Transform& t = w.CreateGameObject("T")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y);
        t.SetEulerAngles(c.euler);
        ExpectNear(t.forward(), c.forward);
        // The angles read back are compared by the direction they give, not number by number,
        // since at a pitch of 90 several triples describe the same turn.
        ExpectNear(Quaternion::Euler(t.eulerAngles()) * Vector3::forward(), c.forward);
    }
    // Away from that pole the numbers themselves must return, including 200 as 200 and not as
    // -160.
    t.SetEulerAngles({10, 200, 30});
    ExpectNear(t.eulerAngles(), {10, 200, 30});
}

TEST(Transform, LookRotationFacesTheDirection) {
    // Several directions are not of unit length, so the expected value is normalized. The last
    // points straight up. Roll about the direction is left unchecked, as only the resulting
    // forward is compared.
    for (Vector3 d :
         {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}, Vector3{-3, 0, 4}, Vector3{0, 1, 0}})
        ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d.normalized());
}

TEST(Transform, ReparentingKeepsWorldOrLocalPoseAsAsked) {
    struct Case {
        bool worldPositionStays;
        Vector3 expectedWorld;
        Vector3 expectedLocal;
    };
    // Parent at (10,0,0), turned 90 degrees, scaled 2; child starts at world (10,0,5).
    const Case cases[] = {{true, {10, 0, 5}, {-2.5f, 0, 0}}, {false, {20, 0, -20}, {10, 0, 5}}};
    // Staying: the offset (0,0,5) turned back by 90 degrees is (-5,0,0), and halved by the scale
    // gives local (-2.5,0,0). Not staying: local (10,0,5) is kept, doubles to (20,0,10), turns to
    // (10,0,-20), and the parent's (10,0,0) makes it (20,0,-20).
    for (const Case& c : cases) {
        World w;
        Transform& parent = w.CreateGameObject("P")->transform();
        parent.SetPosition({10, 0, 0});
        parent.SetEulerAngles({0, 90, 0});
        parent.SetLocalScale({2, 2, 2});
        Transform& child = w.CreateGameObject("C")->transform();
        child.SetPosition({10, 0, 5});
        child.SetParent(&parent, c.worldPositionStays);
        SCOPED_TRACE(c.worldPositionStays);
        ExpectNear(child.position(), c.expectedWorld);
        ExpectNear(child.localPosition(), c.expectedLocal);
        // The two conversions must agree with the stored pose in both directions, whichever way
        // the child was attached.
        ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());
        ExpectNear(parent.TransformPoint(child.localPosition()), child.position());
        // Back to the root keeps the world pose.
        Vector3 before = child.position();
        child.SetParent(nullptr);
        ExpectNear(child.position(), before);
        // An object that loses its parent joins the end of the root list.
        EXPECT_EQ(w.roots().back(), &child.gameObject());
    }
}

TEST(Transform, SiblingOrderAndCycleRefusal) {
    World w;
    Transform& p = w.CreateGameObject("P")->transform();
    Transform& a = w.CreateGameObject("A", &p)->transform();
    Transform& b = w.CreateGameObject("B", &p)->transform();
    Transform& c = w.CreateGameObject("C", &p)->transform();
    // The children go from A, B, C to B, C, A here, and to C, B, A once C is put first, which
    // leaves A at index 2.
    a.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(0), &b);
    EXPECT_EQ(p.GetChild(2), &a);
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 2);
    p.SetParent(&a); // would make a cycle: ignored
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_EQ(p.Find("B"), &b);
    EXPECT_EQ(p.Find("Nope"), nullptr);
}

TEST(Transform, ParentedInactiveStateFollowsTheNewParent) {
    World w;
    GameObject* off = w.CreateGameObject("Off");
    off->SetActive(false);
    GameObject* kid = w.CreateGameObject("Kid");
    EXPECT_TRUE(kid->activeInHierarchy());
    kid->transform().SetParent(&off->transform());
    EXPECT_FALSE(kid->activeInHierarchy());
    EXPECT_TRUE(kid->activeSelf());
}

// What the physics reads to know which colliders to look at again: every changed transform
// once, nothing before the first ask, and nothing left behind by a destroyed object.
TEST(Transform, MovedTransformsAreListedOnceUntilTakenAndDestroyedOnesLeaveTheList) {
    World world;
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B", &a->transform());
    GameObject* c = world.CreateGameObject("C");
    std::vector<Transform*> moved;
    // This move happens before any take, so it must not show up. The take that follows returns
    // nothing but switches the listing on.
    a->transform().SetPosition({1, 0, 0});
    world.TakeMovedTransforms(moved);
    EXPECT_TRUE(moved.empty()) << "nothing is listed before the first ask";

    // A changes twice but may appear once. Position, rotation, scale and a new parent all count as
    // a change, and the list keeps the order of first change.
    a->transform().SetPosition({2, 0, 0});
    a->transform().Rotate({0, 10, 0});
    b->transform().SetLocalScale({2, 2, 2});
    c->transform().SetParent(&b->transform());
    EXPECT_TRUE(world.hasMovedTransforms());
    world.TakeMovedTransforms(moved);
    EXPECT_EQ(moved, (std::vector<Transform*>{&a->transform(), &b->transform(), &c->transform()}));
    // The vector still holds three pointers here, so this also shows that a take replaces the
    // caller's contents instead of adding to them.
    world.TakeMovedTransforms(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_FALSE(world.hasMovedTransforms());

    // Marked for destroy: listed at once, then gone with the object at the end of the frame.
    c->transform().SetPosition({0, 0, 3});
    world.Destroy(b);
    world.TakeMovedTransforms(moved);
    EXPECT_EQ(moved, (std::vector<Transform*>{&c->transform(), &b->transform()}));
    c->transform().SetPosition({0, 0, 4});
    // The destroy itself lists the object, and the Tick that ends the frame must take it off
    // again, otherwise the next take would hand out a dangling pointer.
    world.Destroy(c);
    world.Tick(0.02f);
    EXPECT_FALSE(world.hasMovedTransforms()) << "no pointer to a freed transform stays listed";
}

} // namespace
} // namespace hh
