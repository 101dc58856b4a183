#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hh {
namespace {

// Records every contact callback as "Enter:Other" lines.
class Recorder : public Behaviour {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& c) override { events.push_back("Enter:" + c.name()); }
    void OnTriggerStay(Collider& c) override { events.push_back("Stay:" + c.name()); }
    void OnTriggerExit(Collider& c) override { events.push_back("Exit:" + c.name()); }
    void OnCollisionEnter(Collision& c) override { events.push_back("CEnter:" + c.gameObject()->name()); }
};

class StepScene : public ::testing::Test {
protected:
    void SetUp() override { world.AddModule<PhysicsWorld>(); }
    Rigidbody* Body(Vector3 at) {
        GameObject* go = world.CreateGameObject("Body");
        go->transform().SetPosition(at);
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->freezeRotation = true;
        go->AddComponent<CapsuleCollider>();
        return rb;
    }
    BoxCollider* Box(const char* name, Vector3 at, Vector3 size) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().SetPosition(at);
        BoxCollider* b = go->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Tick(0.02f);
    }
    World world;
};

TEST_F(StepScene, TriggerEnterStayExitAsABodyWalksThrough) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {1, 4, 1});
    zone->isTrigger = true;
    Recorder* zoneLog = zone->gameObject().AddComponent<Recorder>();
    Rigidbody* rb = Body({-3, 0, 0});
    Recorder* bodyLog = rb->gameObject().AddComponent<Recorder>();
    rb->velocity = {5, 0, 0}; // 0.1 m per step
    Steps(70);
    // Enter once, then Stay on every step inside, then Exit once.
    ASSERT_GE(bodyLog->events.size(), 3u);
    EXPECT_EQ(bodyLog->events.front(), "Enter:Zone");
    EXPECT_EQ(bodyLog->events.back(), "Exit:Zone");
    for (size_t i = 1; i + 1 < bodyLog->events.size(); ++i)
        EXPECT_EQ(bodyLog->events[i], "Stay:Zone");
    // Capsule radius 0.5 and zone half width 0.5: inside for x in [-1, 1], about 20 steps.
    EXPECT_NEAR(static_cast<int>(bodyLog->events.size()), 21, 2);
    EXPECT_EQ(zoneLog->events.front(), "Enter:Body");
    EXPECT_EQ(zoneLog->events.size(), bodyLog->events.size());
    EXPECT_GT(rb->transform().position().x, 2.0f); // triggers do not stop bodies
}

TEST_F(StepScene, ReenabledInsideATriggerEntersAgain) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 4, 2});
    zone->isTrigger = true;
    Rigidbody* rb = Body({0, 0, 0});
    Recorder* log = rb->gameObject().AddComponent<Recorder>();
    Steps(2);
    zone->set_enabled(false);
    Steps(2);
    zone->set_enabled(true);
    Steps(1);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Enter:Zone", "Stay:Zone", "Enter:Zone"}));
}

TEST_F(StepScene, StaticPairsAndSameBodyPairsReportNothing) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    Recorder* log = zone->gameObject().AddComponent<Recorder>();
    Box("StaticBox", {0, 0, 0}, {1, 1, 1}); // overlaps, but neither side has a rigid body
    Steps(3);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(StepScene, CapsuleDrivenAtAWallStopsAndSlides) {
    BoxCollider* wall = Box("Wall", {3, 0, 0}, {1, 4, 20});
    Rigidbody* rb = Body({0, 0, 0});
    Recorder* log = rb->gameObject().AddComponent<Recorder>();
    for (int i = 0; i < 100; ++i) {
        rb->velocity = Vector3(4, 0, 1); // into the wall and along it, set every step as the game does
        world.Tick(0.02f);
    }
    Vector3 p = rb->transform().position();
    // Wall face at x = 2.5, capsule radius 0.5.
    EXPECT_NEAR(p.x, 2.0f, 0.05f);
    EXPECT_GT(p.z, 1.5f); // slid along the wall
    ASSERT_FALSE(log->events.empty());
    EXPECT_EQ(log->events.front(), "CEnter:Wall");
    // Known fault: a capsule pressed into a wall is pushed out past Bullet's contact-breaking
    // distance now and then, so the pair can end and Enter again. Only the first Enter is checked.
    (void)wall;
}

TEST_F(StepScene, DragBringsAFreeBodyToRestButNotADrivenOne) {
    struct Case {
        float drag;
        bool driven;       // velocity set again before every step
        float speedAfter;  // after 0.2 s, at most
        float minDistance; // covered in 0.2 s, at least
        float maxDistance;
    } cases[] = {
        {0, false, 10.0f, 1.99f, 2.01f}, {40, false, 0.01f, 0.0f, 0.4f}, {40, true, 10.0f, 1.99f, 2.01f}};
    for (const Case& k : cases) {
        Rigidbody* rb = Body({0, 0, 0});
        rb->drag = k.drag;
        rb->velocity = {10, 0, 0};
        for (int i = 0; i < 10; ++i) {
            if (k.driven)
                rb->velocity = {10, 0, 0};
            world.Tick(0.02f);
        }
        const std::string what = "drag " + std::to_string(k.drag) + (k.driven ? " driven" : " free");
        EXPECT_LE(rb->velocity.magnitude(), k.speedAfter + 1e-4f) << what;
        EXPECT_GE(rb->transform().position().x, k.minDistance) << what;
        EXPECT_LE(rb->transform().position().x, k.maxDistance) << what;
        world.Destroy(&rb->gameObject());
        world.Tick(0.02f);
    }
}

TEST_F(StepScene, KinematicBodyFollowsItsTransformAndTeleportsAreKept) {
    Rigidbody* rb = Body({0, 0, 0});
    rb->isKinematic = true;
    rb->velocity = {10, 0, 0};
    Steps(5);
    EXPECT_EQ(rb->transform().position(), Vector3(0, 0, 0));
    rb->isKinematic = false;
    rb->velocity = {0, 0, 0};
    rb->transform().SetPosition({7, 0, 0});
    Steps(2);
    EXPECT_NEAR(rb->transform().position().x, 7.0f, 1e-3f);
}

} // namespace
} // namespace hh

namespace hh {
namespace {

// A level's worth of colliders and bodies, built again on every scene load: the slots of the
// ones a load removes are taken by the next, so a long session costs what its first level did.
TEST_F(StepScene, ReloadingAScene200TimesKeepsTheSlotsAndTheSyncWorkFlat) {
    world.SetSceneLoader([this](World& w, const std::string&) {
        for (int i = 0; i < 20; ++i)
            Box(("Wall" + std::to_string(i)).c_str(), {static_cast<float>(i) * 2.0f, 0, 5}, {1, 2, 1});
        Rigidbody* rb = Body({0, 0, 0});
        GameObject* hand = w.CreateGameObject("Hand", &rb->transform());
        hand->AddComponent<BoxCollider>()->isTrigger = true;
        return true;
    });
    PhysicsWorld& physics = *world.GetModule<PhysicsWorld>();
    size_t slotsAfterFirst = 0;
    for (int load = 1; load <= 200; ++load) {
        ASSERT_TRUE(world.LoadSceneNow("Level"));
        world.Tick(0.02f);
        if (load == 1)
            slotsAfterFirst = physics.colliderSlots() + physics.bodySlots();
    }
    EXPECT_EQ(physics.colliderSlots(), 22u) << "twenty walls, the body's capsule and its hand";
    EXPECT_EQ(physics.bodySlots(), 1u);
    EXPECT_EQ(physics.colliderSlots() + physics.bodySlots(), slotsAfterFirst);
    // The latest level is the one queries see, and its body still moves.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({6, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider->name(), "Wall3");
    Rigidbody* rb = world.FindByPath("Body")->GetComponent<Rigidbody>();
    rb->velocity = {0, 0, 2};
    Steps(150);
    EXPECT_GT(rb->transform().position().z, 3.5f);
    EXPECT_LT(rb->transform().position().z, 4.05f) << "stopped by the wall in front";
}

} // namespace
} // namespace hh
