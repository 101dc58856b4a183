#include "platform/core/World.h"
#include "platform/core/WorldHash.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

// A body standing still and one about to move are in different states, though they stand in
// the same place.
TEST(WorldHash, CountsABodysVelocity) {
    auto digest = [](Vector3 velocity) {
        World world;
        world.AddModule<PhysicsWorld>();
        GameObject* go = world.CreateGameObject("Body");
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        go->AddComponent<CapsuleCollider>();
        world.Tick(0.02f);
        rb->velocity = velocity;
        return WorldHash(world);
    };
    EXPECT_EQ(digest({0, 0, 0}), digest({0, 0, 0}));
    EXPECT_NE(digest({0, 0, 0}), digest({0.01f, 0, 0}));
}

} // namespace
} // namespace hh
