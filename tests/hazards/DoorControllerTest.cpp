/*
 * Drives the shipped door by moving capsule bodies into and out of its two boxes, and checks which
 * way it swings, when it closes and whether its sound is heard. A test sets a body's position and
 * then steps the world so that the door can react. The result is read from IsOpen, from the last
 * animation trigger in currentAnim, from the hinge's angle, or from a ray through the doorway.
 */
#include "hazards/DoorController.h"

#include "hazards/DoorSound.h"
#include "hazards/HazardWorld.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace hazards {
namespace {

// The shipped door at the origin: outer box on the -z side, inner box on the +z side; the leaf
// swings away from whoever opens it.
class DoorControllerTest : public HazardWorld {
protected:
    void SetUp() override {
        // The base class comes first, since the door is spawned into the world it prepares.
        HazardWorld::SetUp();
        door = tw->Spawn(R"({"name": "Door", "prefab": "hazards/door"})")->GetComponent<DoorController>();
        tw->Step();
    }
    // A character-sized body on `layer`, parked far away until moved.
    hh::GameObject* Body(const std::string& layer) {
        // The capsule is 2 high with its centre at 1, so the body's position is at its feet. At
        // (30, 0, 30) it is outside both boxes and can be spawned without opening the door.
        return tw->Spawn(R"({"name": "Body", "layer": ")" + layer + R"(", "position": [30, 0, 30],
            "components": [{"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2}]})");
    }
    float HingeYaw() const {
        // Brings the angle into the range from -180 to 180, so that a turn read as 270 compares as
        // -90.
        float y = door->transform().Find("Hinge")->localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    DoorController* door = nullptr;
};

TEST_F(DoorControllerTest, OpensAwayFromWhoeverComesAndOuterSideWins) {
    struct Case {
        const char* name;
        bool outside, inside;
        const char* trigger;
        float yaw;
    } cases[] = {
        {"outside", true, false, "OpenOut", -90},
        {"inside", false, true, "OpenIn", 90},
        {"both at once", true, true, "OpenOut", -90},
    };
    for (const Case& c : cases) {
        // Rebuilds the world by hand for each row, so that bodies and door state from the row
        // before are gone. The first round discards the world the test framework has just set up.
        TearDown();
        SetUp();
        if (c.outside)
            Body("Player")->transform().SetPosition({0, 0, -1});
        if (c.inside)
            Body("Enemy")->transform().SetPosition({0, 0, 1});
        // Long enough for the swing to finish, as the angle is compared with its end value to
        // within one degree.
        tw->StepSeconds(0.6);
        EXPECT_TRUE(door->IsOpen) << c.name;
        EXPECT_EQ(door->currentAnim, c.trigger) << c.name;
        EXPECT_NEAR(HingeYaw(), c.yaw, 1) << c.name;
        // The leaf ends up on the far side from the one who opened it, out of his way.
        const float leafZ = door->transform().Find("Hinge")->Find("Leaf")->position().z;
        // An opener at z = -1 must find the leaf beyond +0.5, and one at z = 1 beyond -0.5, hence
        // the changed sign. The row with both counts as outside, because that side wins.
        EXPECT_GT(c.outside ? leafZ : -leafZ, 0.5f) << c.name;
    }
}

TEST_F(DoorControllerTest, TheClosedLeafBlocksTheDoorwayAndTheOpenOneClearsIt) {
    auto blocked = [] {
        hh::RaycastHit hit;
        // The ray runs at height 1 from z = -3 to z = 3, straight across the door at z = 0.
        // Triggers are ignored so that the door's own boxes do not stop it.
        return hh::Physics::Raycast({0, 1, -3}, {0, 0, 1}, hit, 6, hh::kDefaultRaycastLayers,
                                    hh::QueryTriggerInteraction::Ignore) &&
               hit.collider->gameObject().name() == "Leaf";
    };
    tw->Step();
    EXPECT_TRUE(blocked());
    Body("Player")->transform().SetPosition({0, 0, -1});
    tw->StepSeconds(0.6);
    ASSERT_TRUE(door->IsOpen);
    EXPECT_FALSE(blocked());
}

TEST_F(DoorControllerTest, WalkThroughStaysOpenThenClosesTheWayItOpened) {
    hh::GameObject* player = Body("Player");
    player->transform().SetPosition({0, 0, -1});
    tw->Step();
    ASSERT_EQ(door->currentAnim, "OpenOut");
    // Moves from the outer box directly into the inner one, so at no frame are both boxes empty.
    player->transform().SetPosition({0, 0, 1});
    tw->StepSeconds(1);
    EXPECT_TRUE(door->IsOpen);
    EXPECT_EQ(door->currentAnim, "OpenOut"); // nothing fires while someone stands in a box
    // Now both boxes are empty and one frame is enough to start closing. The trigger is CloseOut
    // although the player left on the inner side: it follows the way the door was opened.
    player->transform().SetPosition({0, 0, 6});
    tw->Step();
    EXPECT_FALSE(door->IsOpen);
    EXPECT_EQ(door->currentAnim, "CloseOut");
    tw->StepSeconds(0.6);
    EXPECT_NEAR(HingeYaw(), 0, 1);
}

TEST_F(DoorControllerTest, ItemsAndTriggersOnOtherLayersDoNotOpenIt) {
    // Both bodies stand where a Player or an Enemy would open the door, so only their layers make
    // the difference.
    Body("Default")->transform().SetPosition({0, 0, -1});
    Body("Ignore Raycast")->transform().SetPosition({0, 0, 1});
    tw->StepSeconds(0.5);
    EXPECT_FALSE(door->IsOpen);
    // Still empty, so no trigger has fired since the door was spawned, not even one that was
    // undone again.
    EXPECT_EQ(door->currentAnim, "");
}

// A door opened by a neighbour across the map stays unheard; one by the thief, or near him, is
// heard once per opening.
TEST_F(DoorControllerTest, ItsSoundIsHeardOncePerOpeningWithinReachOfTheThief) {
    struct Case {
        const char* name;
        float thiefDistance;
        float hearRange; // < 0: the shipped door's
        bool heard;
    } cases[] = {
        {"thief by the door", 6, -1, true},
        {"thief far away", 40, -1, false},
        {"every door heard", 40, 0, true},
    };
    DoorSound* sound = door->GetComponent<DoorSound>();
    ASSERT_NE(sound, nullptr) << "the shipped door has its sound";
    // Kept because the loop overwrites hearRange. The two checks below make sure the shipped range
    // lies between the distances 6 and 40, without which the first two rows could not differ.
    const float shipped = sound->hearRange;
    ASSERT_GT(shipped, 6);
    ASSERT_LT(shipped, 40);
    hh::GameObject* thief = tw->Spawn(R"({"name": "Player", "prefab": "player", "position": [30, 0, 30]})");
    hh::GameObject* neighbour = Body("Enemy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A range of 0 means no limit: the last row hears the door at 40, where the shipped range
        // does not reach.
        sound->hearRange = c.hearRange < 0 ? shipped : c.hearRange;
        thief->transform().SetPosition({c.thiefDistance, 0, 0});
        // The count runs on through all the rows, so each row is judged by the difference.
        const int before = sound->opensHeard();
        for (int opening = 0; opening < 2; ++opening) {
            // The neighbour opens the door twice and leaves in between, so it really closes before
            // the next opening. A row that is heard must add exactly 2: a sound repeated while the
            // door stands open would add more.
            neighbour->transform().SetPosition({0, 0, -1});
            tw->StepSeconds(0.5);
            ASSERT_TRUE(door->IsOpen);
            neighbour->transform().SetPosition({30, 0, 30});
            tw->StepSeconds(0.5);
            ASSERT_FALSE(door->IsOpen);
        }
        EXPECT_EQ(sound->opensHeard() - before, c.heard ? 2 : 0);
    }
}

} // namespace
} // namespace hazards
