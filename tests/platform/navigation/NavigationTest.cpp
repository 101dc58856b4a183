// Agents on a baked navmesh: walking round walls, obstacles switched off and on, speed, turning.
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace hh {
namespace {

class NavScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
        tw->AddModule<PhysicsWorld>();
        nav = &tw->AddModule<NavigationWorld>();
    }
    // A 20 x 20 m floor whose top is at y = 0.
    void Floor() { Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, true); }
    BoxCollider* Box(const char* name, Vector3 at, Vector3 size, bool ground) {
        GameObject* go = tw->CreateGameObject(name);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->navigation = ground;
        return box;
    }
    NavMeshAgent* Agent(Vector3 at, const char* name = "Agent") {
        GameObject* go = tw->CreateGameObject(name);
        go->transform().SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->acceleration = 50;
        agent->angularSpeed = 720;
        return agent;
    }
    NavMeshObstacle* Obstacle(Vector3 at, Vector3 size) {
        GameObject* go = tw->CreateGameObject("Obstacle");
        go->transform().SetPosition(at);
        auto* o = go->AddComponent<NavMeshObstacle>();
        o->size = size;
        return o;
    }
    void Bake() {
        Status s = nav->Bake(tw.world());
        ASSERT_TRUE(s.ok()) << s.error();
    }
    // Steps until the agent is within 0.2 m of its destination, or `seconds` pass; returns the
    // largest |z| seen on the way (how far it strayed from a walk along x).
    float WalkAndMeasureDetour(NavMeshAgent* agent, double seconds) {
        float maxAbsZ = 0;
        for (double t = 0; t < seconds; t += test::TestWorld::kFrame) {
            tw.Step();
            maxAbsZ = std::max(maxAbsZ, std::fabs(agent->transform().position().z));
            if (Vector3::Distance(agent->transform().position(), agent->destination()) < 0.2f)
                break;
        }
        return maxAbsZ;
    }
    test::TestWorld tw;
    NavigationWorld* nav = nullptr;
};

TEST_F(NavScene, AgentFromLevelDataWalksAroundAWall) {
    // The wall is not navigation ground, yet it must cut the floor: the only way across is
    // round its open end at z > 4.
    GameObject* level = tw.Spawn(R"({"name": "Level", "children": [
        {"name": "Floor", "position": [0, -0.1, 0],
         "components": [{"type": "BoxCollider", "size": [20, 0.2, 20], "navigation": true}]},
        {"name": "Wall", "position": [0, 1, -3],
         "components": [{"type": "BoxCollider", "size": [0.4, 2, 14]}]},
        {"name": "Guard", "position": [-4, 0, 0],
         "components": [{"type": "NavMeshAgent", "speed": 4, "acceleration": 40, "angularSpeed": 360}]}]})");
    ASSERT_NE(level, nullptr);
    Bake();
    NavMeshAgent* guard = tw->Find("Guard")->GetComponent<NavMeshAgent>();
    EXPECT_EQ(guard->speed, 4.0f);
    ASSERT_TRUE(guard->SetDestination({4, 0, 0}));
    tw.Step();
    // Round the end of the wall: two legs of about sqrt(4² + 4.5²) each, not the straight 8 m.
    EXPECT_GT(guard->remainingDistance(), 11.0f);

    float maxZ = -100;
    for (int i = 0; i < 60 * 8; ++i) {
        tw.Step();
        Vector3 p = guard->transform().position();
        maxZ = std::max(maxZ, p.z);
        // The agent's body never overlaps the wall.
        if (p.z < 4.0f) {
            ASSERT_GT(std::fabs(p.x), 0.2f + 0.4f) << "inside the wall at frame " << i;
        }
    }
    Vector3 end = guard->transform().position();
    EXPECT_NEAR(end.x, 4.0f, 0.2f);
    EXPECT_NEAR(end.z, 0.0f, 0.2f);
    EXPECT_GT(maxZ, 4.2f);
    EXPECT_LT(guard->remainingDistance(), 0.2f);
    EXPECT_LT(guard->velocity().magnitude(), 0.1f);
}

struct ObstacleCase {
    const char* name;
    bool enabledAtBake;
    bool enabledWhenWalking;
};

class ObstacleSwitch : public NavScene, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleSwitch, EnabledObstacleMakesTheAgentDetourDisabledOneLetsItWalkStraight) {
    const ObstacleCase& c = GetParam();
    Floor();
    NavMeshObstacle* block = Obstacle({0, 0.5f, 0}, {1, 1, 6});
    block->set_enabled(c.enabledAtBake);
    NavMeshAgent* agent = Agent({-5, 0, 0});
    Bake();
    block->set_enabled(c.enabledWhenWalking);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    float detour = WalkAndMeasureDetour(agent, 10);
    EXPECT_NEAR(agent->transform().position().x, 5.0f, 0.2f);
    if (c.enabledWhenWalking) {
        EXPECT_GT(detour, 3.0f); // round the end of the 6 m box
    } else {
        EXPECT_LT(detour, 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Navigation, ObstacleSwitch,
                         ::testing::Values(ObstacleCase{"OnOn", true, true},
                                           ObstacleCase{"OffOff", false, false},
                                           ObstacleCase{"OnThenOff", true, false},
                                           ObstacleCase{"OffThenOn", false, true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(NavScene, ObstacleSwitchedOnMidWalkReplansTheWalkingAgent) {
    Floor();
    NavMeshObstacle* block = Obstacle({0, 0.5f, 0}, {1, 1, 6});
    block->set_enabled(false);
    NavMeshAgent* agent = Agent({-6, 0, 0});
    agent->speed = 2;
    Bake();
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    tw.StepSeconds(1.0); // heading straight for the box, about 4 m short of it
    ASSERT_LT(std::fabs(agent->transform().position().z), 0.2f);
    block->set_enabled(true);
    for (int i = 0; i < 60 * 12; ++i) {
        tw.Step();
        Vector3 p = agent->transform().position();
        ASSERT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 3.0f) << "walked through the obstacle";
    }
    EXPECT_NEAR(agent->transform().position().x, 6.0f, 0.2f);
}

TEST_F(NavScene, ObstacleSwitchedOffMidDetourLetsTheAgentCutStraightAcross) {
    Floor();
    NavMeshObstacle* block = Obstacle({0, 0.5f, 0}, {1, 1, 6});
    NavMeshAgent* agent = Agent({-6, 0, 0});
    agent->speed = 2;
    Bake();
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    tw.StepSeconds(0.5); // on the first leg of the detour round the box's end at |z| = 3.5
    block->set_enabled(false);
    float detour = WalkAndMeasureDetour(agent, 10);
    EXPECT_LT(detour, 1.5f);
    EXPECT_NEAR(agent->transform().position().x, 6.0f, 0.2f);
}

TEST_F(NavScene, SpeedZeroStandsStillAndKeepsTheDestination) {
    Floor();
    NavMeshAgent* agent = Agent({-3, 0, 0});
    agent->speed = 0;
    Bake();
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    tw.StepSeconds(2.0);
    EXPECT_NEAR(agent->transform().position().x, -3.0f, 1e-3f);
    EXPECT_EQ(agent->velocity().magnitude(), 0.0f);
    agent->speed = 3.5f;
    tw.StepSeconds(3.0);
    EXPECT_NEAR(agent->transform().position().x, 3.0f, 0.2f);
}

struct OffMeshCase {
    const char* name;
    Vector3 target;
    Vector3 nearest; // where the agent should end up
};

class OffMesh : public NavScene, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMesh, DestinationOffTheMeshGoesToTheNearestPoint) {
    const OffMeshCase& c = GetParam();
    Floor();
    Box("Pillar", {4, 1, 0}, {2, 2, 2}, false);
    NavMeshAgent* agent = Agent({-4, 0, 0});
    Bake();
    ASSERT_TRUE(agent->SetDestination(c.target));
    EXPECT_NEAR(agent->destination().x, c.nearest.x, 0.3f);
    EXPECT_NEAR(agent->destination().z, c.nearest.z, 0.3f);
    tw.StepSeconds(6.0);
    Vector3 p = agent->transform().position();
    EXPECT_NEAR(p.x, c.nearest.x, 0.3f);
    EXPECT_NEAR(p.z, c.nearest.z, 0.3f);
    EXPECT_NEAR(p.y, 0.0f, 0.2f);
}

// The walkable floor ends half an agent radius inside its edge at ±9.5; the pillar's hole reaches
// 0.5 m beyond its faces.
INSTANTIATE_TEST_SUITE_P(Navigation, OffMesh,
                         ::testing::Values(OffMeshCase{"PastTheFloorEdge", {-15, 0, 2}, {-9.5f, 0, 2}},
                                           OffMeshCase{"HighAboveTheFloor", {-2, 6, 3}, {-2, 0, 3}},
                                           OffMeshCase{"InsideAPillar", {3.2f, 0, 0}, {2.5f, 0, 0}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(NavScene, TurnsTowardsItsVelocityAtAngularSpeed) {
    Floor();
    NavMeshAgent* agent = Agent({0, 0, -5}); // facing +z
    agent->angularSpeed = 90;
    agent->speed = 1;
    Bake();
    ASSERT_TRUE(agent->SetDestination({-8, 0, -5})); // walks along -x: yaw 270
    tw.StepSeconds(0.5);
    EXPECT_NEAR(Mathf::DeltaAngle(agent->transform().eulerAngles().y, 0.0f), 45.0f, 4.0f);
    tw.StepSeconds(1.0);
    EXPECT_NEAR(Mathf::DeltaAngle(agent->transform().eulerAngles().y, 270.0f), 0.0f, 1.0f);
    // The walk itself does not wait for the turn.
    EXPECT_LT(agent->transform().position().x, -1.0f);
}

TEST_F(NavScene, StopsAtItsStoppingDistance) {
    Floor();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->stoppingDistance = 2;
    Bake();
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    tw.StepSeconds(5.0);
    EXPECT_NEAR(agent->transform().position().x, 3.0f, 0.4f);
    EXPECT_NEAR(agent->remainingDistance(), 2.0f, 0.4f);
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavScene, AgentsJoinAfterTheBakeLeaveWhenDisabledAndKeepApart) {
    Floor();
    NavMeshAgent* a = Agent({-4, 0, 0.1f}, "A");
    NavMeshAgent* b = Agent({4, 0, -0.1f}, "B");
    // Asked before there is a navmesh: kept until the agent joins.
    ASSERT_TRUE(a->SetDestination({0, 0, 0}));
    ASSERT_TRUE(b->SetDestination({0, 0, 0}));
    tw.Step(5);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_EQ(a->transform().position().x, -4.0f);
    Bake();
    EXPECT_TRUE(a->isOnNavMesh());
    tw.StepSeconds(4.0);
    // Both head for the same point; separation keeps their bodies (0.5 m radius) apart.
    float gap = Vector3::Distance(a->transform().position(), b->transform().position());
    EXPECT_GT(gap, 0.8f);
    EXPECT_LT(Vector3::Distance(a->transform().position(), Vector3::zero()), 1.5f);

    b->set_enabled(false);
    EXPECT_FALSE(b->isOnNavMesh());
    Vector3 parked = b->transform().position();
    ASSERT_TRUE(a->SetDestination(parked));
    tw.StepSeconds(2.0);
    // B is out of the crowd: it neither moves nor pushes A away from its spot.
    EXPECT_EQ(b->transform().position(), parked);
    EXPECT_LT(Vector3::Distance(a->transform().position(), parked), 0.3f);
}

TEST_F(NavScene, BakeWithoutNavigationGroundFails) {
    Box("Crate", {0, 0.5f, 0}, {4, 1, 4}, false);
    Status s = nav->Bake(tw.world());
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(nav->hasNavMesh());
}

} // namespace
} // namespace hh

namespace hh {
namespace {

TEST_F(NavScene, FindPathGoesRoundAWallAndFailsWithoutAMesh) {
    std::vector<Vector3> corners;
    EXPECT_FALSE(nav->FindPath({-4, 0, 0}, {4, 0, 0}, corners));
    EXPECT_TRUE(corners.empty());
    Floor();
    Box("Wall", {0, 1, -3}, {0.4f, 2, 14}, false);
    Bake();
    ASSERT_TRUE(nav->FindPath({-4, 0, 0}, {4, 0, 0}, corners));
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(corners.front().x, -4, 0.3f);
    EXPECT_NEAR(corners.back().x, 4, 0.3f);
    bool roundTheEnd = false;
    for (const Vector3& c : corners)
        roundTheEnd |= c.z > 4;
    EXPECT_TRUE(roundTheEnd);
}

} // namespace
} // namespace hh

namespace hh {
namespace {

// A ground far wider than any level is refused before the heightfield is allocated, instead of
// taking minutes and gigabytes (or failing to allocate).
TEST(NavMeshBakeLimits, GroundTooWideToRasteriseIsRefused) {
    for (float half : {1500.0f, 5e6f}) {
        NavMeshBakeInput in;
        in.vertices = {-half, 0, -half, half, 0, -half, half, 0, half, -half, 0, half};
        in.triangles = {0, 2, 1, 0, 3, 2};
        in.walkable = {true, true};
        Result<NavMeshBlob> baked = BakeNavMesh(in);
        ASSERT_FALSE(baked) << half;
        EXPECT_NE(baked.error().find("m across (at most 600 m)"), std::string::npos) << baked.error();
    }
}

} // namespace
} // namespace hh
