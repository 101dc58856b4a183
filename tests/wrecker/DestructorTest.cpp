/*
 * Runs the wrecker's state machine in a small built world and follows a theft from start to end.
 * The player leaving home raises the go-out event, the wrecker draws one of the placed items and
 * enters the steal state, and with the item in hand he wanders until the player comes near and he
 * drops it. Build must run before anything else in a test, and a test that builds more than once
 * calls TearDown and SetUp first to get a new world. Some tests step whole frames, others call the
 * event or the machine directly to look at a single transition.
 */
#include "wrecker/Destructor.h"

#include "flow/GameEvents.h"
#include "hazards/HazardWorld.h"
#include "loot/MaskObstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "loot/RequireBox.h"
#include "loot/RequireUI.h"
#include "platform/core/Transform.h"
#include "player/MainChar.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"
#include "wrecker/DesMoveState.h"
#include "wrecker/DesStateMachine.h"
#include "wrecker/DesStealState.h"
#include "wrecker/DesWaitState.h"

#include <map>

namespace hazards {
namespace {

// A home at the origin with four slots along z = 3 (armchair, bed, toilet, bed; the last stays
// free so that the level is not won), the player at home,
// the shipped wrecker in his area around (0, 0, -8), a HUD bar and a requirement panel.
class DestructorTest : public HazardWorld {
protected:
    // `state` is the game state the services start in, and `placed` is how many slots, counted
    // from the first, get their item.
    void Build(const std::string& state = "Playing", int placed = 3) {
        // A test may build several times on one fixture, and the pointers kept from the earlier
        // world must not survive into the next.
        items.clear();
        gm = SpawnServices(state);
        hud = tw->Spawn(R"({"name": "HUD", "components": [{"type": "UIPlay"}]})")->GetComponent<UIPlay>();
        UIManager::I()->m_uiPlay = hud;
        SpawnGround();
        std::string slots;
        const char* kinds[] = {"armchair", "bed", "toilet", "bed"};
        // Slot i stands at x = 3 * i - 3, so the four are at -3, 0, 3 and 6. The comma goes before
        // each slot but the first, which keeps the JSON list valid.
        for (int i = 0; i < 4; ++i)
            slots += std::string(i ? "," : "") + R"({"name": "Slot)" + std::to_string(i) +
                     R"(", "prefab": "loot/slot", "position": [)" + std::to_string(3 * i - 3) +
                     R"(, 0, 3], "components": [{"type": "MaskObstacles", "m_Obstacle": {"furniture": ")" +
                     kinds[i] +
                     R"("}}], "children": [{"name": "Look", "components": [{"type": "MeshRenderer"}]}]})";
        home = tw->Spawn(R"({"name": "Home", "components": [{"type": "PlayerHome", "m_IsNeedDestroy": true,
            "checkRange": 12}], "children": [)" +
                         slots + "]}")
                   ->GetComponent<PlayerHome>();
        panel = tw->Spawn(R"({"name": "Panel", "components": [{"type": "RequireUI",
            "requireBox": {"prefab": "ui/require-box"}}]})")
                    ->GetComponent<RequireUI>();
        player = SpawnPlayer("[0, 0, 0]", 0.1f)->GetComponent<MainChar>();
        wrecker = tw->Spawn(R"({"name": "Area", "prefab": "wrecker/wrecker-area", "position": [0, 0, -8]})")
                      ->GetComponentInChildren<Destructor>();
        Bake();
        tw->Step();
        // Each item is spawned right on the slot of its own kind, and two frames let the home take
        // it in before the next arrives. With three placed, the bed slot at x = 6 stays open.
        for (int i = 0; i < placed; ++i) {
            items.push_back(SpawnItem("[" + std::to_string(3 * i - 3) + ", 0, 3]", kinds[i])
                                ->GetComponent<RealObstacles>());
            tw->Step(2);
        }
        ASSERT_EQ(home->m_realObstacles.size(), static_cast<size_t>(placed));
    }

    // Null when he is in another state. The machine owns the state, so the pointer holds only
    // until the next change of state.
    template <class S> S* In() const {
        return dynamic_cast<S*>(wrecker->desStateMachine->currentState.get());
    }
    // Gives the number on the first box with this icon, or -1 when there is none, which keeps "not
    // listed" apart from a count of zero.
    int Missing(const std::string& icon) const {
        for (const auto& box : panel->requireBoxs)
            if (box && box->Icon() && box->Icon()->path == icon)
                return box->Amount();
        return -1;
    }
    // Moves the player out in one jump; the single frame after it lets the home notice and raise
    // the go-out event.
    void LeaveHome() {
        player->transform().SetPosition({0, 0, 12});
        tw->Step();
    }

    GameManager* gm = nullptr;
    UIPlay* hud = nullptr;
    PlayerHome* home = nullptr;
    RequireUI* panel = nullptr;
    MainChar* player = nullptr;
    Destructor* wrecker = nullptr;
    std::vector<RealObstacles*> items;
};

TEST_F(DestructorTest, EmptyHomeLeavesHimNothingToSteal) {
    Build("Playing", 0);
    LeaveHome();
    EXPECT_TRUE(tw->log().Contains("Player go out"));
    EXPECT_TRUE(tw->log().Contains("Poor man. Nothing for steal"));
    EXPECT_NE(In<DesMoveState>(), nullptr);
    EXPECT_FALSE(wrecker->itemWantSteal);
}

TEST_F(DestructorTest, ChoosesAmongPlacedItemsUniformlyAndLetsOneInAHundredGo) {
    Build();
    std::map<const hh::Transform*, int> picks;
    const int departures = 3000;
    for (int i = 0; i < departures; ++i) {
        // Cleared before each departure, so that a departure on which he lets it go is not counted
        // as a repeat of the previous pick.
        wrecker->itemWantSteal = nullptr;
        GameEvents::OnPlayerGoOutMethod();
        if (wrecker->itemWantSteal)
            ++picks[wrecker->itemWantSteal.get()];
    }
    const int letGo = static_cast<int>(
        std::count(tw->log().Lines().begin(), tw->log().Lines().end(), std::string("i'm good man")));
    // One in a hundred of 3000 gives 30, with a standard deviation of about 5.4, so the bounds
    // leave more than three deviations on either side.
    EXPECT_GE(letGo, 10); // about 30 expected
    EXPECT_LE(letGo, 55);
    // Must hold before the loop below, because picks[] would add a missing item with a count of
    // zero.
    ASSERT_EQ(picks.size(), 3u);
    for (RealObstacles* item : items) {
        const int n = picks[&item->transform()];
        // The other 2970 departures shared by three items give 990 each. The deviation is about
        // 26, so 900 and 1080 are some 3.5 deviations away.
        EXPECT_GT(n, 900) << item->name(); // about 990 each
        EXPECT_LT(n, 1080) << item->name();
    }
    EXPECT_NE(In<DesStealState>(), nullptr);
}

TEST_F(DestructorTest, PlayerBackHomeFirstCallsItOffUnlessHeIsAlreadyBesideTheItem) {
    struct Case {
        const char* name;
        hh::Vector3 wreckerAt;
        bool taken;
    } cases[] = {{"far from the item", {0, 0, -8}, false}, {"within 4 units", {0, 0, 0.5f}, true}};
    // The bed lies at z = 3, so the first position is 11 units from it and the second 2.5, inside
    // the 4 units that let him finish.
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build();
        LeaveHome();
        ASSERT_NE(In<DesStealState>(), nullptr) << c.name;
        // Replaces the random draw with the bed, so that the distances in the cases hold.
        wrecker->itemWantSteal = &items[1]->transform();
        wrecker->transform().SetPosition(c.wreckerAt);
        player->transform().SetPosition({0, 0, 0});
        // Set by hand, because no world frame runs between the move and the machine's update to
        // let the home see him.
        player->m_AtHome = true;
        wrecker->desStateMachine->Update(); // one wrecker frame with the player at home
        EXPECT_NE(In<DesMoveState>(), nullptr) << c.name;
        EXPECT_EQ(wrecker->IsHold, c.taken) << c.name;
        EXPECT_EQ(items[1]->m_inPlayerHome, !c.taken) << c.name;
        EXPECT_EQ(home->m_realObstacles.size(), c.taken ? 2u : 3u) << c.name;
    }
}

TEST_F(DestructorTest, TakenItemReopensItsSlotThenFallsWhereTheWreckerIsCaught) {
    Build();
    ASSERT_FALSE(Shown(home->m_Obstacles[1]->gameObject()));
    // Two slots ask for a bed and one is filled, so one is still missing; the theft raises this to
    // two.
    ASSERT_EQ(Missing("icons/bed"), 1);
    LeaveHome();
    ASSERT_NE(In<DesStealState>(), nullptr);
    wrecker->itemWantSteal = &items[1]->transform(); // the bed, whichever was drawn
    tw->StepSeconds(8);
    ASSERT_TRUE(wrecker->IsHold);
    EXPECT_FALSE(items[1]->m_inPlayerHome);
    EXPECT_EQ(items[1]->transform().parent(), &wrecker->transform());
    EXPECT_EQ(home->m_realObstacles.size(), 2u);
    EXPECT_TRUE(Shown(home->m_Obstacles[1]->gameObject()));
    EXPECT_EQ(Missing("icons/bed"), 2);
    // Two of the four slots are still filled, and 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(hud->currentFill(), 0.5f);
    EXPECT_NE(In<DesMoveState>(), nullptr); // wandering with it

    // Further departures are ignored while he carries it.
    DesBaseState* carrying = wrecker->desStateMachine->currentState.get();
    GameEvents::OnPlayerGoOutMethod();
    // The same state object, not just the same type: a new DesMoveState would mean that the event
    // had restarted him.
    EXPECT_EQ(wrecker->desStateMachine->currentState.get(), carrying);

    // Noted before the catch, since he may move on during the two frames that follow.
    const hh::Vector3 at = wrecker->transform().position();
    player->transform().SetPosition(at + hh::Vector3{1, 0, 0});
    tw->Step(2);
    EXPECT_TRUE(tw->log().Contains("Player here!"));
    EXPECT_FALSE(wrecker->IsHold);
    EXPECT_FALSE(wrecker->itemWantSteal);
    EXPECT_EQ(items[1]->transform().parent(), nullptr);
    EXPECT_NEAR(items[1]->transform().position().y, 0, 1e-4);
    // Where he stands, give or take the carrying offset in front of him.
    EXPECT_LT(hh::Vector3::Distance(items[1]->transform().position(), {at.x, 0, at.z}), 1.3f);
    // The dropped item belongs to no slot any more.
    EXPECT_EQ(items[1]->m_IndexAtHome, -1);
    EXPECT_NE(In<DesMoveState>(), nullptr);
}

TEST_F(DestructorTest, ArrivalIdlesEmptyHandedButWandersOnWhileCarrying) {
    for (bool carrying : {false, true}) {
        TearDown();
        SetUp();
        Build("Playing", 0);
        wrecker->IsHold = carrying;
        wrecker->desStateMachine->ChangeState(std::make_unique<DesMoveState>());
        DesMoveState* move = In<DesMoveState>();
        // A point 1.5 units off already counts as reached, so one update is enough to see what he
        // does on arrival.
        move->walkPoint = wrecker->transform().position() + hh::Vector3{1.5f, 0, 0};
        move->walkPointSet = true;
        wrecker->desStateMachine->Update();
        if (carrying) {
            EXPECT_EQ(In<DesMoveState>(), move);
            // He stays in the same state and only gives up the point, leaving the next one to be
            // chosen.
            EXPECT_FALSE(move->walkPointSet);
        } else {
            EXPECT_NE(In<DesWaitState>(), nullptr);
        }
    }
}

TEST_F(DestructorTest, WanderPointMustBeInTheAreaAndClearOfEveryObstacleLayer) {
    Build("Playing", 0);
    SpawnWall("[4, 0, -8]", "[1, 2, 1]"); // "Wall", the lowest of his obstacle layers
    tw->Spawn(R"({"name": "Rock", "layer": "Obstacle", "position": [-4, 0, -8],
                  "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 1]}]})");
    wrecker->desStateMachine->ChangeState(std::make_unique<DesMoveState>());
    DesMoveState* move = In<DesMoveState>();
    EXPECT_TRUE(move->CheckGoodPos({0, 0, -8}));
    // The square is centred on (0, 0, -8) and reaches 8 units each way, so x runs from -8 to 8 and
    // z from -16 to 0. This point is a corner, and the border counts as inside.
    EXPECT_TRUE(move->CheckGoodPos({8, 0, 0}));      // on the edge of the 16-unit square
    EXPECT_FALSE(move->CheckGoodPos({8.1f, 0, -8})); // past it
    EXPECT_FALSE(move->CheckGoodPos({4, 0, -8}));
    EXPECT_FALSE(move->CheckGoodPos({-4, 0, -8})); // a higher mask layer counts too
}

TEST_F(DestructorTest, KeepsIdlingWanderingAndStealingAfterTheGameEnds) {
    // The state is only the one the services start in; the clock runs on even for "Pause", as the
    // end of the wait shows. The machine itself does not look at the game state.
    for (const char* state : {"Win", "Lose", "Pause"}) {
        TearDown();
        SetUp();
        Build(state, 3);
        ASSERT_NE(In<DesWaitState>(), nullptr) << state;
        tw->StepSeconds(2.6);
        EXPECT_EQ(In<DesWaitState>(), nullptr) << state; // the wait is over in any state
        GameEvents::OnPlayerGoOutMethod();
        EXPECT_NE(In<DesStealState>(), nullptr) << state;
        player->transform().SetPosition({20, 0, 20}); // out of his way: he keeps what he takes
        player->m_AtHome = false;
        tw->StepSeconds(8);
        EXPECT_TRUE(wrecker->IsHold) << state;
    }
}

// Paused as the game pauses, the game's clock stands still: the wrecker's machine runs on it,
// so his wait does not count down until play resumes.
TEST_F(DestructorTest, PauseHoldsTheWreckerUntilPlayResumes) {
    Build("Playing", 3);
    ASSERT_NE(In<DesWaitState>(), nullptr);
    // Going through SetGameState is what stops the clock, which the time scale of 0 confirms.
    gm->SetGameState(GameState::Pause);
    EXPECT_EQ(tw->world().time().timeScale, 0.0f);
    // At the normal rate these frames would outlast the 2.6 seconds that end the wait below, so
    // staying in it shows that no time was counted.
    tw->Step(200); // over three seconds of frames
    EXPECT_NE(In<DesWaitState>(), nullptr);
    gm->SetGameState(GameState::Playing);
    tw->StepSeconds(2.6);
    EXPECT_EQ(In<DesWaitState>(), nullptr);
}

} // namespace
} // namespace hazards
