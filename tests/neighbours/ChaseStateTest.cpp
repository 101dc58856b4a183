/*
 * Follows a neighbour's chase from its start to its possible ends: he catches the thief, takes the
 * item and brings it home, or is dazed by the stun beam. The fixture sets up one neighbour, one
 * player and one item, starts the chase by hand, and puts the item in the thief's hands or on the
 * ground. The tests then step the world and read the neighbour's current state, the flags on the
 * three objects and the log lines. Build fills the pointers that the other helpers use, so it
 * comes first, and again whenever a test replaces the world between cases.
 */
#include "neighbours/ChaseState.h"

#include "flow/GameManager.h"
#include "loot/MaskObstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "neighbours/BringItemBackState.h"
#include "neighbours/DizzyState.h"
#include "neighbours/MoveState.h"
#include "neighbours/NeighbourWorld.h"
#include "neighbours/StunBeam.h"
#include "neighbours/WaitState.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/services/Haptics.h"
#include "player/ElectricGun.h"
#include "player/MainChar.h"
#include "services/AudioManager.h"
#include "ui/UIManager.h"

namespace neighbours {
namespace {

using GameAssets::Scripts::NeightBors::DizzyState;

// Bob's house at (0, 0, -10); Bob at the origin; an item of his whose place in the house is
// (3, 0, -6), and the player.
class ChaseTest : public NeighbourWorld {
protected:
    void Build(const std::string& state = "Playing") {
        gm = SpawnServices(state);
        SpawnGround();
        n = SpawnNeighbour("Bob", "[0, 0, -10]");
        player = SpawnPlayer("[0, 0, 1]", 0.1f)->GetComponent<MainChar>();
        item = SpawnItem("[3, 0, -6]")->GetComponent<RealObstacles>();
        // Baking waits until the ground and the house are there, and comes before the first step,
        // so that the neighbour has a mesh to walk on when his first frame runs.
        Bake();
        tw->Step();
        // The owner is given by name, and has to match the name the neighbour was spawned with.
        item->ofWhom = "Bob";
    }

    // A chase after the player, as the thief check starts it.
    void ChaseThief() {
        // Item and thief are filled in before the state changes, so the chase finds its targets as
        // soon as it is entered.
        n->stolenItem = &item->transform();
        n->stealer = &player->transform();
        n->ChangeState(std::make_unique<ChaseState>());
        n->GotStealer = true;
    }

    // Sets both sides of the hold, the item's parent and the player's three fields, because no
    // real pick-up runs here. Leaving one out would make the two disagree about who has the item.
    void Hold() {
        item->SetHolding(player->m_body.get());
        player->m_ro = item;
        player->m_Object = &item->transform();
        player->m_isHold = true;
    }

    // The counterpart of Hold. It also works when the thief never held the item, and several tests
    // use it just to lay the item somewhere.
    void DropAt(hh::Vector3 p) {
        item->transform().SetPosition(p);
        item->SetOnGround();
        item->SetDrop(hh::Quaternion{});
        player->m_ro = nullptr;
        player->m_Object = nullptr;
        player->m_isHold = false;
    }

    GameManager* gm = nullptr;
    NeighBors* n = nullptr;
    MainChar* player = nullptr;
    RealObstacles* item = nullptr;
};

TEST_F(ChaseTest, ThiefIsCaughtOnlyWhileHoldingSomethingDuringPlay) {
    struct Case {
        const char* state;
        bool holding;
        bool caught;
    } cases[] = {
        {"Playing", true, true}, {"Playing", false, false}, {"Preparing", true, false}, {"Win", true, false}};
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        Build(k.state);
        if (k.holding)
            Hold();
        else
            DropAt({-1.2f, 0, -0.5f});
        // Bob is at the origin and the thief 1 unit away. A dropped item lies about 1.3 units
        // away, the root of 1.44 + 0.25, so it is close by and yet must stay where it is.
        ChaseThief();
        tw->Step(3);
        EXPECT_EQ(Count("Catched stealer!"), k.caught ? 1 : 0) << k.state << " holding " << k.holding;
        EXPECT_EQ(gm->IsGameLose(), k.caught) << k.state;
        // Nobody takes the item while the thief stands in the catch sphere.
        EXPECT_EQ(Count("Got item!"), 0) << k.state;
        // Catching the thief does not change the neighbour's state either.
        EXPECT_TRUE(In<ChaseState>(*n)) << k.state;
    }
}

TEST_F(ChaseTest, DroppedItemIsTakenOnceTheThiefLeavesTheCatchSphere) {
    Build();
    DropAt({-1.2f, 0, -0.5f});
    ASSERT_TRUE(n->home->floorobstacle);
    // The obstacle must be on beforehand, or finding it off later would not show that the chase
    // switched it off.
    ASSERT_TRUE(n->home->floorobstacle->enabled());
    ChaseThief();
    tw->Step(10);
    EXPECT_EQ(Count("Got item!"), 0);
    EXPECT_FALSE(n->home->floorobstacle->enabled()) << "the chase runs over the house's floor";
    // Only the thief moves, so his leaving is what lets the neighbour take the item.
    player->transform().SetPosition({20, 0, 20});
    tw->Step(2);
    EXPECT_EQ(Count("Got item!"), 1);
    EXPECT_TRUE(In<BringItemBackState>(*n));
    EXPECT_EQ(item->transform().parent(), &n->transform());
    EXPECT_FALSE(item->m_atGround);
    EXPECT_FALSE(n->m_fieldOfView->gameObject().activeSelf());
    EXPECT_FALSE(n->m_detectLook);
    EXPECT_NEAR(n->agent->speed, n->BaseSpeed, 1e-6);
}

TEST_F(ChaseTest, ItemTakenBackFromASlotFreesTheSlotAndStandsWhereItBegan) {
    Build();
    PlayerHome* home = tw->Spawn(R"({"name": "Home", "position": [0, 0, 12], "components": [
        {"type": "PlayerHome", "checkRange": 6}],
        "children": [{"name": "Slot", "prefab": "loot/slot", "components": [{"type": "MaskObstacles",
           "m_Obstacle": {"furniture": "armchair"}}],
           "children": [{"name": "Shape", "components": [{"type": "MeshRenderer"}]}]}]})")
                           ->GetComponent<PlayerHome>();
    player->home = home;
    player->transform().SetPosition({20, 0, 20});
    tw->Step();
    // The thief got the item into its slot before the neighbour caught up.
    item->transform().SetPosition({0.5f, 0, 3});
    // Builds by hand what a real placement leaves behind: the index, the flag, the list entry and
    // the hidden silhouette.
    item->m_IndexAtHome = 0;
    item->m_inPlayerHome = true;
    home->AddRealObstacles(item);
    home->m_Obstacles[0]->GetComponentInChildren<coreloop::FakeMeshRenderer>()->set_enabled(false);
    ChaseThief();
    tw->Step(2);
    ASSERT_TRUE(In<BringItemBackState>(*n));
    EXPECT_TRUE(home->m_realObstacles.empty());
    EXPECT_FALSE(item->IsSet);
    EXPECT_TRUE(home->m_Obstacles[0]->GetComponentInChildren<coreloop::FakeMeshRenderer>()->enabled());
    // The way back from (0.5, 0, 3) to (3, 0, -6) is about 9.3 units, and twenty seconds leave
    // ample time for it. By then the patrol may be walking or waiting, so either state will do.
    tw->StepSeconds(20);
    ASSERT_TRUE(In<MoveState>(*n) || In<WaitState>(*n));
    EXPECT_EQ(item->transform().parent(), &n->home->transform());
    EXPECT_NEAR(hh::Vector3::Distance(item->transform().position(), item->oldPos), 0.0f, 1e-4);
    EXPECT_FALSE(item->m_inPlayerHome);
    EXPECT_FALSE(item->m_isComeBack);
    // Nothing of the finished chase may linger on the neighbour.
    EXPECT_FALSE(n->GotStealer);
    EXPECT_FALSE(n->stealer);
    EXPECT_FALSE(n->stolenItem);
    EXPECT_TRUE(n->m_fieldOfView->gameObject().activeSelf());
}

TEST_F(ChaseTest, DazeLastsItsTimeThenPatrolResumes) {
    Build();
    n->ChangeState(std::make_unique<DizzyState>());
    EXPECT_FLOAT_EQ(n->agent->speed, 0.0f);
    EXPECT_FALSE(n->m_fieldOfView->gameObject().activeSelf());
    // The daze lasts five seconds, so this stops just short of its end. The single step and the
    // 0.1 seconds further down carry it past.
    tw->StepSeconds(4.95);
    EXPECT_TRUE(In<DizzyState>(*n));
    // Walking past with his item is ignored meanwhile.
    Hold();
    player->transform().SetPosition({0, 0, 4});
    tw->Step();
    EXPECT_FALSE(n->GotStealer);
    // The thief is taken away before the daze ends; carrying the item in front of Bob, he could
    // set off a new chase instead of the patrol expected here.
    player->transform().SetPosition({20, 0, 20});
    tw->StepSeconds(0.1);
    EXPECT_TRUE(In<MoveState>(*n));
    EXPECT_TRUE(n->m_fieldOfView->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(n->agent->speed, n->BaseSpeed);
    // The line is logged as the daze runs. Five seconds at sixty frames a second make about 300
    // lines, and 295 leaves a little slack.
    EXPECT_GE(Count("dizzy time"), 295);
}

TEST_F(ChaseTest, DazeDuringTheCarryDropsTheItemForTheTaking) {
    Build();
    player->transform().SetPosition({20, 0, 20});
    DropAt({0, 0, 3});
    // No thief is set, so this chase is after the item alone.
    n->stolenItem = &item->transform();
    n->ChangeState(std::make_unique<ChaseState>());
    n->GotOldObject = true;
    item->m_isComeBack = true;
    tw->Step();
    ASSERT_TRUE(In<BringItemBackState>(*n));
    // Lets the carry get under way, so that the daze interrupts it in the middle.
    tw->Step(20);
    n->ChangeState(std::make_unique<DizzyState>());
    // No step has run since the change of state, so the item must be let go while the daze is
    // being entered.
    EXPECT_EQ(item->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(item->transform().position().y, 0.0f);
    EXPECT_FALSE(item->m_isComeBack);
    EXPECT_FALSE(item->m_atGround);
    EXPECT_FALSE(n->GotOldObject);
    EXPECT_FALSE(n->stolenItem);
    // The player may take it again.
    player->transform().SetPosition(item->transform().position() + hh::Vector3{0, 0, -1});
    player->m_timeCounter = -1;
    player->m_fieldOfView->m_viewRadius = 2;
    tw->Step(2);
    EXPECT_EQ(player->m_ro.get(), item);
}

TEST_F(ChaseTest, StunLineDazesTheFirstNeighbourWithinTenUnits) {
    struct Case {
        float distance;
        bool wall;
        bool dazed;
        int detected;
    } cases[] = {{8, false, true, 1}, {12, false, false, 0}, {8, true, false, 0}};
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        Build();
        // The record is reached through static calls and not through the world, so a new world
        // does not empty it. Without this, the pulse of the first case would be counted in the
        // next.
        hh::Haptics::ClearRecorded();
        if (k.wall)
            SpawnWall("[0, 0, 4]", "[4, 3, 0.3]");
        player->transform().SetPosition({20, 0, 20});
        // The beam starts at z = 0 and reaches ten units: Bob is hit at 8 and missed at 12. In the
        // third case the wall at z = 4 stands between them.
        n->agent->Warp({0, 0, k.distance});
        tw->Step();
        StunBeam::Fire({0, 1, 0}, {0, 0, 1});
        // Read straight after Fire with no step between, so the hit must take effect within the
        // call.
        EXPECT_EQ(In<DizzyState>(*n), k.dazed) << k.distance << " wall " << k.wall;
        EXPECT_EQ(Count("Detect Neighbor"), k.detected);
        EXPECT_EQ(hh::Haptics::Recorded().size(), static_cast<size_t>(k.detected));
    }
}

TEST_F(ChaseTest, SecondHitRestartsTheDaze) {
    Build();
    player->transform().SetPosition({20, 0, 20});
    n->agent->Warp({0, 0, 5});
    tw->Step();
    StunBeam::Fire({0, 1, 0}, {0, 0, 1});
    tw->StepSeconds(3);
    // Kept only to compare addresses. The second hit replaces this state, so the pointer must not
    // be read through afterwards.
    BaseState* first = n->stateMachine->currentState.get();
    StunBeam::Fire({0, 1, 0}, {0, 0, 1});
    ASSERT_NE(n->stateMachine->currentState.get(), first);
    // Three seconds have gone by, so a daze that merely ran on would have about two left; a new
    // one has its full five.
    EXPECT_FLOAT_EQ(dynamic_cast<DizzyState*>(n->stateMachine->currentState.get())->_timeDizzy, 5.0f);
}

TEST_F(ChaseTest, SeatedGunTurnsNinetyDegreesFromTheBody) {
    struct Case {
        float body;
        float gun;
    } cases[] = {{30, 300}, {200, 110}, {90, 0}};
    // The gun's yaw is the body's less 90, brought into the range from 0 to 360: 30 gives -60,
    // which is 300, and 200 gives 110.
    for (const Case& k : cases) {
        hh::GameObject* body =
            tw->Spawn(R"({"name": "Body", "rotation": [0, )" + std::to_string(k.body) + ", 0]}");
        hh::GameObject* gun = tw->Spawn(R"({"name": "Gun", "prefab": "neighbours/electric-gun"})");
        gun->transform().SetParent(&body->transform());
        gun->GetComponent<ElectricGun>()->Shoot(body);
        float yaw = gun->transform().eulerAngles().y;
        // For a body at 90 the yaw is 0, which rounding may turn into something like 359.999.
        // Folding it back keeps the comparison near 0.
        if (yaw > 359.99f)
            yaw -= 360;
        EXPECT_NEAR(yaw, k.gun, 1e-3) << k.body;
        EXPECT_NEAR(gun->transform().localPosition().y, 2.55f, 1e-5);
        EXPECT_NEAR(gun->transform().localPosition().z, 1.0f, 1e-5);
    }
}

TEST_F(ChaseTest, FiredGunDazesTheNeighbourAheadAndRemovesItself) {
    Build();
    player->transform().SetPosition({20, 0, 20});
    n->agent->Warp({0, 0, 8});
    hh::GameObject* body = tw->Spawn(R"({"name": "Body"})");
    hh::GameObject* gun = tw->Spawn(R"({"name": "Gun", "prefab": "neighbours/electric-gun"})");
    tw->Step();
    gun->transform().SetParent(&body->transform());
    ElectricGun* g = gun->GetComponent<ElectricGun>();
    g->Shoot(body);
    // The second call passes no body, and the shot is still pending after it. The two calls
    // together must end in one hit, as the count below checks.
    g->Shoot(nullptr);
    EXPECT_TRUE(g->IsShoot());
    tw->Step();
    EXPECT_FALSE(g->IsShoot());
    EXPECT_TRUE(In<DizzyState>(*n));
    EXPECT_EQ(Count("Detect Neighbor"), 1);
    hh::Ref<hh::GameObject> ref = gun;
    // With the frame already stepped this makes about 0.92 seconds, still under the one second the
    // gun stays; the next 0.15 go past it.
    tw->StepSeconds(0.9);
    EXPECT_TRUE(ref) << "the fired gun stays a second";
    tw->StepSeconds(0.15);
    EXPECT_FALSE(ref);
}

// A chase after a thief raises the alarm (marker, alert cone, siren). Whether it ends with the
// neighbour taking the item or with a daze, the alarm comes down once and stays down.
TEST_F(ChaseTest, AlarmComesDownWhenTheChaseEndsByDazeOrByTakingTheItem) {
    // Declared outside the loop because the sources in both worlds point to it. Silence will do,
    // as the test asks only whether the source plays.
    hh::AudioClip warning;
    warning.name = "warning";
    warning.frequency = 1000;
    warning.samples.assign(2000, 0.0f);
    for (bool dazed : {true, false}) {
        TearDown();
        SetUp();
        // The types must be known before the JSON below names them as components.
        hh::RegisterAudioTypes();
        hh::AudioSystem& audio = (*tw)->AddModule<hh::AudioSystem>();
        Build();
        // The two empty entries keep the marker's template at index 2.
        tw->Spawn(R"({"name": "Pool", "components": [{"type": "UPooling",
            "templates": [null, null, {"prefab": "ui/alert-marker"}]}]})");
        AudioManager* am = tw->Spawn(R"({"name": "Audio", "components": [{"type": "AudioManager",
            "m_audioMusic": {"ref": "Music", "component": "AudioSource"},
            "m_audioSound": {"ref": "Sound", "component": "AudioSource"}}],
            "children": [{"name": "Music", "components": [{"type": "AudioSource"}]},
                         {"name": "Sound", "components": [{"type": "AudioSource"}]}]})")
                               ->GetComponent<AudioManager>();
        am->m_audioSound->clip.asset = &warning;
        am->m_listAudio = {{"Warning", {&warning}}};
        player->transform().SetPosition({20, 0, 20});
        if (dazed)
            Hold();
        else
            DropAt({0, 0, 9});
        // In both cases the alarm has time to go up first: the thief is about 28 units away with
        // the item, or the item lies 9 units ahead, which Bob covers within the two seconds below.
        ChaseThief();
        tw->Step();
        // The alarm must be seen up first, or the checks that it came down would pass without it
        // ever being raised.
        ASSERT_TRUE(UIManager::I()->alertMarker()) << "dazed " << dazed;
        ASSERT_TRUE(n->m_detectLook);
        ASSERT_TRUE(am->m_audioSound->isPlaying());
        if (dazed)
            n->ChangeState(std::make_unique<DizzyState>());
        else
            tw->StepSeconds(2);
        ASSERT_EQ(In<BringItemBackState>(*n), !dazed);
        EXPECT_FALSE(UIManager::I()->alertMarker()) << "dazed " << dazed;
        EXPECT_FALSE(n->m_detectLook) << "dazed " << dazed;
        EXPECT_EQ(audio.TimesOf("Sound", hh::AudioSystem::Kind::Stop).size(), 1u) << "dazed " << dazed;
        // Six seconds outlast the five of the daze, so the return to patrol is covered too and
        // must not raise the alarm again.
        tw->StepSeconds(6);
        EXPECT_FALSE(UIManager::I()->alertMarker()) << "dazed " << dazed;
        EXPECT_FALSE(n->m_detectLook) << "dazed " << dazed;
        EXPECT_FALSE(am->m_audioSound->isPlaying()) << "dazed " << dazed << ": the siren came back";
        TearDown();
    }
}

// A neighbour can take the item out of the thief's hands without catching him (the item is held
// in front of the thief, nearer the neighbour than the thief is). The thief then holds nothing:
// lifting the finger must not put down the item the neighbour now carries.
TEST_F(ChaseTest, ThiefWhoseItemIsTakenFromHisHandsHoldsNothing) {
    Build();
    Hold();
    item->SetHolding(&n->transform()); // what the chase does when it reaches the item
    item->ClearOnGround();
    // Only the item has changed so far; the player's own fields still say that he holds it. He has
    // this one frame to notice.
    tw->Step();
    EXPECT_FALSE(player->m_isHold);
    EXPECT_FALSE(player->m_ro);
    // Stands for the lifted finger. The item must stay the neighbour's child and off the ground.
    player->HandleMouseUp();
    EXPECT_EQ(item->transform().parent(), &n->transform());
    EXPECT_FALSE(item->m_atGround);
}

} // namespace
} // namespace neighbours
