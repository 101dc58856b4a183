/*
 * Checks static helpers that work on game objects in a bare test world: an unsigned angle, points
 * offset along an axis, and a turn towards a target. The expected values show that they use world
 * axes and world positions, not the object's own orientation.
 */
#include "player/USceneObject.h"

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(USceneObject, AngleFromWorldXIgnoresSignAndTheObjectsOwnRotation) {
    hh::test::TestWorld tw;
    hh::GameObject* go = tw->CreateGameObject("A");
    hh::GameObject* target = tw->CreateGameObject("B");
    go->transform().SetPosition({1, 1, 1});
    // With this rotation, any helper that used local axes would give different numbers below.
    go->transform().SetEulerAngles({0, 90, 30}); // world axes only
    struct Case {
        hh::Vector3 offset;
        float angle;
    };
    // Offsets of +2 and -2 along z both give 90, so the result does not tell the sides apart.
    for (Case c : {Case{{3, 0, 0}, 0}, Case{{-3, 0, 0}, 180}, Case{{0, 0, 2}, 90}, Case{{0, 0, -2}, 90},
                   Case{{2, 0, 2}, 45}}) {
        target->transform().SetPosition(go->transform().position() + c.offset);
        EXPECT_NEAR(USceneObject::AngleBetweenVectors(*go, *target), c.angle, 1e-3f)
            << c.offset.x << " " << c.offset.z;
    }
    EXPECT_EQ(USceneObject::Top(*go, 2), (hh::Vector3{1, 3, 1}));
    EXPECT_EQ(USceneObject::Backward(*go, 2), (hh::Vector3{1, 1, -1}));
    EXPECT_EQ(USceneObject::Left(*go, 2), (hh::Vector3{-1, 1, 1}));
}

TEST(USceneObject, LookTargetTurnsThePositionVectorOntoTheTargetsAndKeepsIdentityAtTheOrigin) {
    hh::test::TestWorld tw;
    hh::GameObject* go = tw->CreateGameObject("A");
    hh::GameObject* target = tw->CreateGameObject("B");
    go->transform().SetPosition({2, 0, 0});
    target->transform().SetPosition({0, 0, 5});
    USceneObject::LookTarget(*go, *target);
    // Positions act as vectors from the world origin: the turn carries the direction of (2, 0, 0)
    // onto that of (0, 0, 5), so +X becomes +Z.
    const hh::Vector3 turned = go->transform().rotation() * hh::Vector3{1, 0, 0};
    EXPECT_LT(hh::Vector3::Distance(turned, {0, 0, 1}), 1e-5f);

    target->transform().SetPosition({-4, 0, 0}); // opposite: half a turn
    USceneObject::LookTarget(*go, *target);
    EXPECT_LT(hh::Vector3::Distance(go->transform().rotation() * hh::Vector3{1, 0, 0}, {-1, 0, 0}), 1e-5f);

    // A zero position has no direction, so the half turn left from before is replaced by identity.
    go->transform().SetPosition({0, 0, 0});
    USceneObject::LookTarget(*go, *target);
    EXPECT_EQ(go->transform().rotation(), hh::Quaternion::identity());
}

} // namespace
