#include "neighbours/MoveState.h"

#include "neighbours/NeighbourWorld.h"
#include "neighbours/WaitState.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace neighbours {
namespace {

class MoveStateTest : public NeighbourWorld {
protected:
    // Bob at the origin, his house well out of the way (points are given, not drawn), with a
    // walled pen around (0, 0, 10) that no path enters.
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

TEST_F(MoveStateTest, WalkThatStallsEndsAfterAFewSecondsButLongWalksAndDetoursGoOn) {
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
