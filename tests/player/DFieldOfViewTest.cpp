/*
 * Checks the view-cone scan without a player: which targets FindWithType returns depending on
 * angle, on a wall in between and on creation order. Scanner puts a scan of reach 5 at the origin,
 * facing +Z, and Target sets small sphere colliders carrying a RealObstacles around it. The tests
 * call FindWithType directly, with no frame stepped first; just the final check steps the world,
 * for the separate list that the periodic scan keeps.
 */
#include "player/DFieldOfView.h"

#include "loot/RealObstacles.h"
#include "player/CoreLoopWorld.h"

namespace coreloop {
namespace {

class DFieldOfViewTest : public CoreLoopWorld {
protected:
    DFieldOfView* Scanner(float angle) {
        return tw
            ->Spawn(
                R"({"name": "Scan", "components": [{"type": "DFieldOfView", "m_viewRadius": 5, "m_viewAngle": )" +
                std::to_string(angle) + "}]}")
            ->GetComponent<DFieldOfView>();
    }
    // `at` is spliced into the JSON unquoted, so it has to be a bracketed array such as "[0, 0,
    // 4]".
    hh::GameObject* Target(const std::string& at) {
        return tw->Spawn(
            R"({"name": "T", "position": )" + at +
            R"(, "components": [{"type": "SphereCollider", "radius": 0.2}, {"type": "RealObstacles"}]})");
    }
};

TEST_F(DFieldOfViewTest, ExactlyHalfTheViewAngleIsRejected) {
    DFieldOfView* scan = Scanner(180);
    hh::GameObject* edge = Target("[2, 0, 0]");      // 90 degrees off forward
    // The offset of 0.01 gives atan(2 / 0.01), about 89.7 degrees, against a limit of 180 / 2 =
    // 90, so the two targets differ in nothing but the comparison at the limit.
    hh::GameObject* inside = Target("[2, 0, 0.01]"); // just inside
    std::vector<RealObstacles*> found = scan->FindWithType<RealObstacles>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], inside->GetComponent<RealObstacles>());
    (void)edge;
}

TEST_F(DFieldOfViewTest, OnlyLayerOneBlocksTheLineOfSight) {
    struct Case {
        int wallLayer;
        bool seen;
    } cases[] = {{1, false}, {0, true}, {2, true}, {8, true}};
    for (const Case& c : cases) {
        // gtest runs SetUp once per test, not per row, so each row replaces the world itself;
        // otherwise the walls and targets of earlier rows would still stand.
        TearDown();
        SetUp();
        DFieldOfView* scan = Scanner(90);
        Target("[0, 0, 4]");
        // The wall crosses the line from the origin to the target at z 4, which is within the
        // reach of 5, so its layer alone decides the result.
        tw->Spawn(R"({"name": "Wall", "layer": )" + std::to_string(c.wallLayer) + R"(, "position": [0, 0, 2],
                      "components": [{"type": "BoxCollider", "size": [3, 3, 0.2]}]})");
        EXPECT_EQ(scan->FindWithType<RealObstacles>().size(), c.seen ? 1u : 0u) << "layer " << c.wallLayer;
        TearDown();
    }
}

TEST_F(DFieldOfViewTest, ResultsFollowOverlapOrderAndAreNewLists) {
    DFieldOfView* scan = Scanner(120);
    EXPECT_TRUE(scan->FindWithType<RealObstacles>().empty());
    hh::GameObject* far = Target("[0, 0, 4]");
    hh::GameObject* near = Target("[0, 0, 1]");
    std::vector<RealObstacles*> found = scan->FindWithType<RealObstacles>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], far->GetComponent<RealObstacles>()); // creation order, not distance
    EXPECT_EQ(found[1], near->GetComponent<RealObstacles>());
    // Each call starts a list of its own: nothing of an earlier call, or of another scanner's.
    EXPECT_EQ(scan->FindWithType<RealObstacles>().size(), 2u);
    DFieldOfView* elsewhere = Scanner(120);
    // 50 units away puts both targets far beyond the reach of 5.
    elsewhere->transform().SetPosition({50, 0, 0});
    EXPECT_TRUE(elsewhere->FindWithType<RealObstacles>().empty());
    EXPECT_EQ(found, scan->FindWithType<RealObstacles>());

    // The periodic scan fills the transform list from the next frame on.
    tw->Step(2);
    EXPECT_EQ(scan->m_visibleTargets.size(), 2u);
}

} // namespace
} // namespace coreloop
