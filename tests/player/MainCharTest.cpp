/*
 * Drives the thief through queued input and stepped frames, then reads MainChar's fields, the log
 * and the game state: steering, leaving home, camera triggers, picking up and dropping, and hiding
 * in drums. The usual order is SpawnServices, a player, a Step, and then Touch calls, each of
 * which also runs one frame. The drum tests hand a Collision to OnCollisionEnter themselves, so
 * they don't depend on the thief walking into anything. Tables whose rows must not affect each
 * other call TearDown and SetUp per row, which replaces the world along with its log.
 */
#include "player/MainChar.h"

#include "flow/GameEvents.h"
#include "hazards/SecurityCamera.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/CoreLoopWorld.h"
#include "player/ElectricGun.h"
#include "support/CameraContactCases.h"
#include "ui/UIStart.h"

namespace coreloop {
namespace {

class MainCharTest : public CoreLoopWorld {
protected:
    // Reads the singleton anew on each call, so tests that rebuild the world reach the current
    // player. One must have been spawned first, since the pointer is dereferenced unchecked.
    MainChar& Player() { return *MainChar::Instance; }
    float Speed() { return Player().m_rb->velocity.magnitude(); }
    bool Running() { return Player().m_anim->GetBool("Running"); }
};

// A finger brought back onto where it came down steers nowhere: the body, without drag here,
// slides on at the velocity it had.
TEST_F(MainCharTest, DragSpeedIsConstantAndZeroDragDoesNotMove) {
    // A drag of 1 pixel and one of 500 both expect 10, the m_MoveSpeed that SpawnPlayer sets: the
    // drag gives a direction, and its length does not scale the speed.
    struct Case {
        float dx;
        bool backToCentre;
        float expectedSpeed;
    } cases[] = {{0, false, 0}, {1, false, 10}, {500, false, 10}, {100, true, 10}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        SpawnServices();
        SpawnPlayer();
        tw->Step();
        Touch(hh::InputEvent::Type::TouchDown, 540, 600);
        Touch(hh::InputEvent::Type::TouchMove, 540 + c.dx, 600);
        tw->Step(3);
        if (c.backToCentre) {
            Touch(hh::InputEvent::Type::TouchMove, 540, 600);
            tw->Step(3);
        }
        EXPECT_NEAR(Speed(), c.expectedSpeed, 1e-4) << "drag " << c.dx << (c.backToCentre ? " and back" : "");
        // Coming back to the centre does not clear "Running", so the last row still expects true;
        // it is the row that never left the centre that expects false.
        EXPECT_EQ(Running(), c.dx != 0) << "drag " << c.dx;
        TearDown();
    }
}

// The shipped thief, with the shipped touch settings, stops within 0.2 s once the finger is back
// on where it came down or a few pixels from it, carrying or not; "Running" stays on until the
// finger lifts.
TEST_F(MainCharTest, FingerBackOnCentreBringsTheShippedThiefToRest) {
    // The last two rows come back slightly off the centre: (543, 602) is about 3.6 pixels away and
    // (532, 595) about 9.4. Both must count as a finger at rest rather than as a new direction.
    struct Case {
        bool carrying;
        hh::Vector2 back; // where the finger comes back to; it came down at (540, 600)
    } cases[] = {{false, {540, 600}}, {true, {540, 600}}, {true, {543, 602}}, {false, {532, 595}}};
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        hh::Result<hh::ProjectSettings> project = tw->assets().LoadProject();
        ASSERT_TRUE(project);
        // The slop is set on this row's new world, after SetUp, so the pixel distances above are
        // judged with the project's own value.
        tw->world().input().touchSlop = project->touchSlop;
        SpawnServices();
        tw->Spawn(R"({"name": "Player", "prefab": "player"})");
        if (k.carrying)
            SpawnItem("[0, 0, 1.5]");
        tw->Step();
        Touch(hh::InputEvent::Type::TouchDown, 540, 600);
        Touch(hh::InputEvent::Type::TouchMove, 540, 700);
        // Half a second lets the thief reach full speed and, in the carrying rows, take the item
        // ahead, so the distance measured next covers steady running.
        tw->StepSeconds(0.5);
        const std::string what = "carrying " + std::to_string(k.carrying) + " back to " +
                                 std::to_string(k.back.x) + ", " + std::to_string(k.back.y);
        ASSERT_EQ(Player().m_isHold, k.carrying) << what;
        // The drag does not slow a thief who is steered: one second still covers 10 units.
        const float before = Player().transform().position().z;
        tw->StepSeconds(1);
        EXPECT_NEAR(Player().transform().position().z - before, 10.0f, 0.25f) << what;
        Touch(hh::InputEvent::Type::TouchMove, k.back.x, k.back.y);
        tw->StepSeconds(0.2);
        EXPECT_LT(Speed(), 0.05f) << what;
        const hh::Vector3 rest = Player().transform().position();
        // A speed just under 0.05 could still creep almost 0.05 units in this second; the 0.01
        // limit on distance rules that out.
        tw->StepSeconds(1);
        EXPECT_LT(hh::Vector3::Distance(Player().transform().position(), rest), 0.01f) << what;
        EXPECT_TRUE(Running()) << what;
        EXPECT_EQ(Player().m_isHold, k.carrying) << what;
        Touch(hh::InputEvent::Type::TouchUp);
        EXPECT_NEAR(Speed(), 0.0f, 1e-4);
        EXPECT_FALSE(Running());
    }
}

// Touch-down and the first move arrive within one frame: the joystick's centre is the touch-down.
TEST_F(MainCharTest, FlickWithinOneFrameSteersFromWhereTheFingerCameDown) {
    SpawnServices();
    SpawnPlayer();
    tw->Step();
    // The events are queued by hand because Touch steps a frame after each one, which would split
    // the flick over two frames.
    hh::InputEvent down;
    down.type = hh::InputEvent::Type::TouchDown;
    down.position = {540, 600};
    hh::InputEvent move = down;
    move.type = hh::InputEvent::Type::TouchMove;
    move.position = {700, 600};
    tw->world().input().Queue(down);
    tw->world().input().Queue(move);
    tw->Step(4);
    // Screen y is stored as z: a touch at (540, 600) becomes (540, 0, 600), on the same ground
    // plane as the movement.
    EXPECT_EQ(Player().m_originPos, (hh::Vector3{540, 0, 600}));
    EXPECT_NEAR(Player().m_rb->velocity.x, 10.0f, 1e-4);
    EXPECT_GT(Player().transform().position().x, 0.1f);
}

TEST_F(MainCharTest, FirstTouchInPreparingStartsPlayAndHidesTheStartPage) {
    GameManager* gm = SpawnServices("Preparing");
    SpawnPlayer();
    tw->Step();
    // The page is fetched before the touch, while it is still showing, so that its state can be
    // checked after it has been hidden.
    UIStart* page = Player()._uiStart.get();
    ASSERT_TRUE(page);
    Touch(hh::InputEvent::Type::TouchDown, 540, 600);
    EXPECT_TRUE(gm->IsGamePlaying());
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_FALSE(page->m_dragtomove->activeSelf());
    // The finger was not lifted in between: the same touch that started play goes on to steer, 100
    // pixels to the right of where it came down.
    Touch(hh::InputEvent::Type::TouchMove, 640, 600);
    tw->Step(2);
    EXPECT_NEAR(Player().m_rb->velocity.x, 10.0f, 1e-4);
}

TEST_F(MainCharTest, HomeSquareEdgeIsInsideAndGoingOutIsRaisedOncePerCrossing) {
    SpawnServices();
    tw->Spawn(
        R"({"name": "Home", "position": [10, 0, 10], "components": [{"type": "PlayerHome", "checkRange": 4}]})");
    hh::GameObject* player = SpawnPlayer("[10, 0, 10]");
    tw->Step();
    // A checkRange of 4 is the full side of the square, so from the centre (10, 10) it reaches 2
    // each way, from 8 to 12 on x and z. Both corners at exactly 12 and 8 are inside, while 12.01
    // or 7.99 on one axis is enough to be out.
    struct Case {
        hh::Vector3 at;
        bool out;
    } cases[] = {{{12, 0, 12}, false}, {{8, 0, 8}, false}, {{12.01f, 0, 10}, true}, {{10, 0, 7.99f}, true}};
    for (const Case& c : cases) {
        player->transform().SetPosition(c.at);
        EXPECT_EQ(Player().CheckOutHome(), c.out) << c.at.x << ", " << c.at.z;
    }

    int raised = 0;
    int subscriber = 0;
    GameEvents::OnPlayerGoOut.Add(&subscriber, [&] { ++raised; });
    // Starting inside at 10, the move to 13 is the first crossing; 14 is still outside and adds
    // nothing; 11 is back in, and 13 is the second crossing. Hence 2 events and 2 log lines.
    for (float x : {10.0f, 13.0f, 14.0f, 11.0f, 13.0f}) {
        player->transform().SetPosition({x, 0, 10});
        tw->Step();
    }
    // The handler captures `raised` by reference, so it has to be removed before this local goes
    // out of scope.
    GameEvents::OnPlayerGoOut.Remove(&subscriber);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(std::count(tw->log().Lines().begin(), tw->log().Lines().end(), "Player go out"), 2);
}

TEST_F(MainCharTest, CameraTriggerOutcomes) {
    for (const hh::test::CameraContactCase& c : hh::test::kCameraContactCases) {
        TearDown();
        SetUp();
        GameManager* gm = SpawnServices(c.state);
        SpawnPlayer();
        hh::GameObject* cam = tw->Spawn(R"({"name": "Cam", "components": [{"type": "SecurityCamera"}],
            "children": [{"name": "Zone", "tag": "Camera", "layer": "Ignore Raycast", "position": [0, 1, 0],
                          "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}]}]})");
        cam->GetComponent<GameAssets::Scripts::Common::GamePlay::SecurityCamera>()->IsHideCamera =
            c.cameraOff;
        // The hidden state is set directly, with no drum involved, so the row tests the camera's
        // reaction alone. The counter's 5 equals the m_timeHidden given by SpawnPlayer.
        Player().m_isHidden = c.hidden;
        Player().m_timeCounterHidden = 5; // as a drum leaves it
        // The player stands at the origin, inside the 3-unit zone from the start, so no movement
        // is needed to set off the trigger.
        tw->StepSeconds(0.1);
        EXPECT_TRUE(tw->log().Contains(c.line)) << c.line;
        EXPECT_EQ(gm->IsGameLose(), c.loses) << c.line;
        if (!c.loses) { // repeated on every physics step while inside
            EXPECT_GT(std::count(tw->log().Lines().begin(), tw->log().Lines().end(), std::string(c.line)), 2);
        }
        TearDown();
    }
}

TEST_F(MainCharTest, DebugKeyWinsInLobby) {
    GameManager* gm = SpawnServices("Lobby");
    SpawnPlayer();
    tw->Step();
    hh::InputEvent e;
    e.type = hh::InputEvent::Type::KeyDown;
    e.key = hh::KeyCode::D;
    tw->world().input().Queue(e);
    tw->Step();
    EXPECT_TRUE(gm->IsGameWin());
}

TEST_F(MainCharTest, OnlyTheFirstItemInScanOrderIsConsidered) {
    SpawnServices();
    SpawnPlayer();
    // Both items are within the reach of 2 and the 120-degree cone: the first is 1.5 away, the
    // second about 1.58 away and 18 degrees off. Only the m_inPlayerHome flag can keep the thief
    // from taking one.
    hh::GameObject* first = SpawnItem("[0, 0, 1.5]");
    hh::GameObject* second = SpawnItem("[0.5, 0, 1.5]");
    first->GetComponent<RealObstacles>()->m_inPlayerHome = true;
    tw->Step(5);
    // The second item is free to take, yet the refused first one ends the search, so nothing is
    // held.
    EXPECT_FALSE(Player().m_isHold);
    EXPECT_FALSE(Player().m_ro);

    first->GetComponent<RealObstacles>()->m_inPlayerHome = false;
    tw->Step();
    EXPECT_EQ(Player().m_ro.get(), first->GetComponent<RealObstacles>());
    EXPECT_TRUE(tw->log().Contains("Get ReaObs"));
    EXPECT_FALSE(second->transform().parent());
    EXPECT_EQ(first->transform().parent(), Player().m_body.get());
}

TEST_F(MainCharTest, GunsAreTakenOnlyWithoutItemsAndAllAtOnce) {
    SpawnServices();
    SpawnPlayer();
    const char* gun = R"({"name": "Gun", "position": [%s], "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "BoxCollider", "isTrigger": true}, {"type": "ElectricGun"}]})";
    // `pos` is bare numbers without brackets, unlike the argument of SpawnItem, because the format
    // already supplies them. snprintf cuts off at the buffer's 512 bytes, so a much longer
    // template would yield broken JSON.
    auto spawnGun = [&](const char* pos) {
        char buf[512];
        std::snprintf(buf, sizeof buf, gun, pos);
        return tw->Spawn(buf);
    };
    hh::GameObject* g1 = spawnGun("0, 0.5, 1");
    hh::GameObject* item = SpawnItem("[0.5, 0, 1.5]");
    tw->Step(3);
    // The item wins even though the gun was spawned first and is nearer, about 1.1 units against
    // 1.6.
    EXPECT_EQ(Player().m_ro.get(), item->GetComponent<RealObstacles>());
    EXPECT_FALSE(g1->transform().parent());

    TearDown();
    SetUp();
    SpawnServices();
    SpawnPlayer();
    // g1 pointed into the world just torn down, so it has to be assigned again before use.
    g1 = spawnGun("0, 0.5, 1");
    hh::GameObject* g2 = spawnGun("0.5, 0.5, 1");
    tw->Step(3);
    EXPECT_EQ(g1->transform().parent(), Player().m_body.get());
    EXPECT_EQ(g2->transform().parent(), Player().m_body.get());
    // Both guns hang on the body, but the single m_electricGun field keeps the last one taken.
    EXPECT_EQ(Player().m_electricGun.get(), g2->GetComponent<ElectricGun>());
    EXPECT_TRUE(Player().m_isHold);
}

TEST_F(MainCharTest, NoPickUpDuringThePauseAfterADrop) {
    SpawnServices();
    SpawnPlayer();
    hh::GameObject* item = SpawnItem("[0, 0, 1.5]");
    Touch(hh::InputEvent::Type::TouchDown, 540, 600);
    tw->Step(3);
    ASSERT_TRUE(Player().m_isHold);
    Touch(hh::InputEvent::Type::TouchUp);
    EXPECT_FALSE(Player().m_isHold);
    EXPECT_EQ(item->transform().position().y, 0.0f); // dropped items land at height 0
    // SpawnPlayer sets m_timeRayOff to 0.5. At 0.4 s after the drop the item in front is still
    // ignored; 0.2 s later, at about 0.6 s, the pause is over and it is taken again.
    tw->StepSeconds(0.4);
    EXPECT_FALSE(Player().m_isHold);
    tw->StepSeconds(0.2);
    EXPECT_TRUE(Player().m_isHold);
}

TEST_F(MainCharTest, DrumHidesAndReleasePutsThePlayerFourUnitsAlongZ) {
    SpawnServices();
    hh::GameObject* player = SpawnPlayer("[2, 0, 2]");
    hh::GameObject* drum = tw->Spawn(R"({"name": "Drum", "prefab": "loot/drum", "position": [2, 0, 3]})");
    tw->Step();
    hh::Collision hit;
    hit.collider = drum->GetComponent<hh::Collider>();
    Player().OnCollisionEnter(hit);
    EXPECT_TRUE(Player().m_isHidden);
    EXPECT_FALSE(Player().m_body->gameObject().activeSelf());
    EXPECT_EQ(drum->transform().parent(), &player->transform());

    // The drum is a child of the player by now, so this move takes it along. On release it stays
    // at (5, 0, 5), and the player comes out at z 5 + 4 = 9.
    player->transform().SetPosition({5, 0, 5});
    Touch(hh::InputEvent::Type::TouchDown, 540, 600);
    Touch(hh::InputEvent::Type::TouchUp);
    EXPECT_FALSE(Player().m_isHidden);
    EXPECT_FALSE(drum->transform().parent());
    EXPECT_EQ(drum->transform().position(), (hh::Vector3{5, 0, 5}));
    EXPECT_EQ(player->transform().position(), (hh::Vector3{5, 0, 9}));
    EXPECT_TRUE(Player().m_body->gameObject().activeSelf());

    // A carrying player does not climb in.
    Player().m_isHold = true;
    Player().OnCollisionEnter(hit);
    EXPECT_FALSE(Player().m_isHidden);
}

// Touching a second drum while hidden leaves it where it stands; lifting the finger then lets
// the thief out of the first, and no drum rides along with him afterwards.
TEST_F(MainCharTest, HiddenThiefDoesNotEnterASecondDrum) {
    SpawnServices();
    hh::GameObject* player = SpawnPlayer("[2, 0, 2]");
    hh::GameObject* first = tw->Spawn(R"({"name": "Drum", "prefab": "loot/drum", "position": [2, 0, 3]})");
    hh::GameObject* second = tw->Spawn(R"({"name": "Drum2", "prefab": "loot/drum", "position": [6, 0, 3]})");
    tw->Step();
    hh::Collision hit;
    hit.collider = first->GetComponent<hh::Collider>();
    Player().OnCollisionEnter(hit);
    ASSERT_TRUE(Player().m_isHidden);
    hit.collider = second->GetComponent<hh::Collider>();
    Player().OnCollisionEnter(hit);
    // Had the second drum replaced the first in m_objDrum, the release below would free the wrong
    // one and leave the first attached.
    EXPECT_EQ(Player().m_objDrum.get(), &first->transform());
    EXPECT_FALSE(second->transform().parent());
    EXPECT_EQ(second->transform().position(), (hh::Vector3{6, 0, 3}));

    Touch(hh::InputEvent::Type::TouchDown, 540, 600);
    Touch(hh::InputEvent::Type::TouchUp);
    EXPECT_FALSE(Player().m_isHidden);
    EXPECT_FALSE(first->transform().parent());
    // SpawnPlayer creates two children, Scan and Body. A drum still attached would make the count
    // 3.
    player->transform().SetPosition({-10, 0, -10});
    tw->Step();
    EXPECT_EQ(player->transform().childCount(), 2) << "only the scan and the body move with the thief";
}

// Climbing out of a drum is a jump of 4 units along +Z; with a wall in the way it goes to the
// first clear side instead, never through the wall.
TEST_F(MainCharTest, ThiefClimbsOutOfADrumOnAClearSide) {
    // The north wall fills z 1 to 2 and the south wall z -3 to -2, both 20 wide, so each blocks
    // the 4-unit jump on its side. Together the rows fix the order of preference: +Z, then -Z,
    // then +X.
    struct Case {
        const char* walls; // extra walls, as JSON objects
        hh::Vector3 exit;  // from the drum
    } cases[] = {
        {"", {0, 0, 4}},
        {R"({"name": "N", "position": [0, 1, 1.5], "components": [{"type": "BoxCollider", "size": [20, 2, 1]}]})",
         {0, 0, -4}},
        {R"({"name": "N", "position": [0, 1, 1.5], "components": [{"type": "BoxCollider", "size": [20, 2, 1]}]},
            {"name": "S", "position": [0, 1, -2.5], "components": [{"type": "BoxCollider", "size": [20, 2, 1]}]})",
         {4, 0, 0}},
    };
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        SpawnServices();
        hh::GameObject* player = SpawnPlayer("[0, 0, 0]");
        hh::GameObject* drum = tw->Spawn(R"({"name": "Drum", "prefab": "loot/drum", "position": [0, 0, 0]})");
        // An empty string means no extra walls. Otherwise the text becomes the children array of
        // one parent, which is why several walls can be listed with commas between them.
        if (*k.walls)
            tw->Spawn(std::string(R"({"name": "Walls", "children": [)") + k.walls + "]}");
        tw->Step();
        hh::Collision hit;
        hit.collider = drum->GetComponent<hh::Collider>();
        Player().OnCollisionEnter(hit);
        ASSERT_TRUE(Player().m_isHidden);
        const hh::Vector3 at = drum->transform().position();
        Touch(hh::InputEvent::Type::TouchDown, 540, 600);
        Touch(hh::InputEvent::Type::TouchUp);
        ASSERT_FALSE(Player().m_isHidden);
        const hh::Vector3 out = player->transform().position() - at;
        EXPECT_LT(hh::Vector3::Distance(out, k.exit), 0.05f)
            << k.exit.x << " " << k.exit.z << ": out at " << out.x << " " << out.z;
    }
}

} // namespace
} // namespace coreloop
