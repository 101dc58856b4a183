#include "neighbours/MoveState.h"
#include "neighbours/NeighbourWorld.h"
#include "neighbours/WaitState.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

#include <memory>

namespace neighbours {
namespace {

// One neighbour standing on his house's centre at the origin. No navmesh is baked, so his agent
// never moves him and each case sees the position it set.
class PatrolStatesTest : public NeighbourWorld {
protected:
    void SetUp() override {
        NeighbourWorld::SetUp();
        SpawnServices("Playing");
        SpawnGround();
        n = SpawnNeighbour("Bob", "[0, 0, 0]", "[0, 0, 0]");
        tw->Step();
    }
    StateMachine& machine() { return *n->stateMachine; }
    template <class S> S* Current() { return dynamic_cast<S*>(machine().currentState.get()); }
    MoveState* StartMove() {
        machine().ChangeState(std::make_unique<MoveState>());
        return Current<MoveState>();
    }

    NeighBors* n = nullptr;
};

TEST_F(PatrolStatesTest, WaitDrawsItsWhileBetweenBothEndsIncluded_ThenWalks) {
    struct Range {
        float lo, hi;
    };
    for (Range r : {Range{0.5f, 2.5f}, Range{1.0f, 1.0f}, Range{2.0f, 3.0f}}) {
        float lowest = r.hi, highest = r.lo;
        for (int i = 0; i < 400; ++i) {
            auto wait = std::make_unique<WaitState>();
            wait->mixTime = r.lo;
            wait->maxTime = r.hi;
            machine().ChangeState(std::move(wait));
            const float t = Current<WaitState>()->timeWait;
            ASSERT_GE(t, r.lo);
            ASSERT_LE(t, r.hi);
            lowest = std::min(lowest, t);
            highest = std::max(highest, t);
        }
        EXPECT_LT(lowest, r.lo + 0.05f * (r.hi - r.lo) + 1e-6f) << "draws reach the low end";
        EXPECT_GT(highest, r.hi - 0.05f * (r.hi - r.lo) - 1e-6f) << "draws reach the high end";
    }
    // The wait runs down by the frame time and a walk follows once it drops below zero.
    machine().ChangeState(std::make_unique<WaitState>());
    const float wait = Current<WaitState>()->timeWait;
    const int frames = static_cast<int>(wait / hh::test::TestWorld::kFrame);
    tw->Step(frames - 1);
    EXPECT_NE(Current<WaitState>(), nullptr) << "still waiting a frame before the end";
    tw->Step(3);
    EXPECT_NE(Current<MoveState>(), nullptr);
}

TEST_F(PatrolStatesTest, CheckGoodPos_TakesTheSquareAndItsBorder_AndOnlyTheLowestObstacleLayer) {
    n->home->checkMoveRange = 12; // the square runs from -6 to 6 on x and z
    MoveState* move = StartMove();
    struct Case {
        hh::Vector3 at;
        bool good;
    };
    for (Case c : {Case{{0, 0, 0}, true}, Case{{6, 0, 0}, true}, Case{{-6, 0, -6}, true},
                   Case{{6, 0, 6}, true}, Case{{0, 40, 0}, true}, Case{{6.05f, 0, 0}, false},
                   Case{{0, 0, -6.05f}, false}, Case{{-7, 0, 7}, false}})
        EXPECT_EQ(move->CheckGoodPos(c.at), c.good) << c.at.x << " " << c.at.y << " " << c.at.z;

    // Obstacles: layers 11 ("Wall") and 12 ("Obstacle") in the mask, so only 11 takes part.
    n->watIsObs.value = (1 << 11) | (1 << 12);
    n->checkObsRange = 1;
    tw->Spawn(R"({"name": "Crate", "layer": "Obstacle", "position": [3, 0, 0],
                 "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})");
    tw->Spawn(R"({"name": "Post", "layer": "Wall", "position": [-3, 0, 0],
                 "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})");
    tw->Step();
    EXPECT_TRUE(move->CheckGoodPos({3, 0, 0})) << "a higher layer of the mask does not count";
    EXPECT_FALSE(move->CheckGoodPos({-3, 0, 0})) << "the lowest layer of the mask does";
    EXPECT_FALSE(move->CheckGoodPos({-3, 0, 1.2f})) << "within the obstacle radius";
    EXPECT_TRUE(move->CheckGoodPos({-3, 0, 2.0f}));
    n->watIsObs.value = 0;
    EXPECT_FALSE(move->CheckGoodPos({0, 0, 0})) << "an empty mask validates nothing";
}

// The sampling window is centred 10 units towards +x and +z of the neighbour: standing on the
// centre of a 16-unit square, the points he accepts never lie more than 6 units towards -x or -z.
TEST_F(PatrolStatesTest, MoveSamplesAWindowShiftedTowardsPlusXAndZ_OneSampleAFrame) {
    n->home->checkMoveRange = 16;
    float lowX = 100, lowZ = 100, highX = -100, highZ = -100;
    for (int point = 0; point < 30; ++point) {
        MoveState* move = StartMove();
        int frames = 0;
        while (!move->walkPointSet && frames < 400) {
            tw->Step();
            ++frames;
        }
        ASSERT_TRUE(move->walkPointSet) << "a point is found in a few frames";
        EXPECT_GE(frames, 1) << "no point before the state's first frame";
        lowX = std::min(lowX, move->walkPoint.x);
        lowZ = std::min(lowZ, move->walkPoint.z);
        highX = std::max(highX, move->walkPoint.x);
        highZ = std::max(highZ, move->walkPoint.z);
    }
    EXPECT_GE(lowX, -6.0f);
    EXPECT_GE(lowZ, -6.0f);
    EXPECT_LE(highX, 8.0f);
    EXPECT_LE(highZ, 8.0f);
    EXPECT_LT(lowX, -3.0f) << "the window reaches well into the square";
    EXPECT_GT(highZ, 5.0f);
}

TEST_F(PatrolStatesTest, AWalkEndsLessThanOneUnitFromItsPoint) {
    struct Case {
        float distance;
        bool arrives;
    };
    for (Case c :
         {Case{0.0f, true}, Case{0.5f, true}, Case{0.98f, true}, Case{1.02f, false}, Case{3.0f, false}}) {
        auto move = std::make_unique<MoveState>();
        const hh::Vector3 p = n->transform().position();
        move->walkPoint = p + hh::Vector3(0, 0, c.distance);
        move->walkPointSet = true;
        machine().ChangeState(std::move(move));
        tw->Step();
        EXPECT_EQ(Current<WaitState>() != nullptr, c.arrives) << c.distance;
    }
}

// Walks on a baked navmesh: Bob at the origin, his house well out of the way (the points are
// given, not drawn), and a walled pen around (0, 0, 10) that no path enters.
class PatrolWalkTest : public NeighbourWorld {
protected:
    void Build() {
        SpawnServices();
        SpawnGround();
        n = SpawnNeighbour("Bob", "[-30, 0, -30]");
        SpawnWall("[0, 0, 8]", "[4.5, 2, 0.5]");
        SpawnWall("[0, 0, 12]", "[4.5, 2, 0.5]");
        SpawnWall("[-2, 0, 10]", "[0.5, 2, 4.5]");
        SpawnWall("[2, 0, 10]", "[0.5, 2, 4.5]");
        Bake();
        tw->Step();
    }

    // Sends Bob walking to `point`; returns the game time at which he first idles and where.
    std::pair<double, hh::Vector3> WalkTo(hh::Vector3 point, double seconds) {
        auto walk = std::make_unique<MoveState>();
        MoveState* state = walk.get();
        n->ChangeState(std::move(walk));
        state->walkPoint = point;
        state->walkPointSet = true;
        n->agent->SetDestination(point);
        const double start = tw->world().time().time;
        while (tw->world().time().time - start < seconds) {
            tw->Step();
            if (In<WaitState>(*n))
                return {tw->world().time().time - start, n->transform().position()};
        }
        return {-1, n->transform().position()};
    }

    NeighBors* n = nullptr;
};

TEST_F(PatrolWalkTest, WalkThatStallsEndsAfterAFewSecondsButLongWalksAndDetoursGoOn) {
    struct Case {
        hh::Vector3 point;
        double earliest; // the first idle comes no sooner than this
        double latest;   // and no later
        bool arrives;    // within 1 unit of the point
    } cases[] = {
        // In the pen: he walks up to the wall (about 3.5 s at speed 2), then gives up 3 s later.
        {{0, 0, 10}, 5.5, 9, false},
        // A far point in the open is walked to the end, however long it takes.
        {{0, 0, -18}, 8, 11, true},
        // Behind the pen: the way round it never gets him stuck.
        {{0, 0, 16}, 7, 13, true},
    };
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        Build();
        auto [at, where] = WalkTo(k.point, 15);
        EXPECT_GE(at, k.earliest) << k.point.z;
        EXPECT_LE(at, k.latest) << k.point.z;
        EXPECT_EQ(hh::Vector3::Distance(where, k.point) < 1, k.arrives) << k.point.z;
    }
}

} // namespace
} // namespace neighbours
