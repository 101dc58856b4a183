/*
 * Checks how a home numbers its slots, takes or refuses dropped furniture, keeps its list of
 * placed items and reports that it is complete. The fixture builds a home from JSON, carries an
 * item over a slot and lets go; the tests then read the item's flags, the home's list and the
 * silhouettes. A slot's index ties these together: it is the slot's place in the home's list, and
 * a placed item carries the same number. The tests that place or list items spawn the services
 * before the home, and read the outcome of a drop only after the world has been stepped.
 */
#include "loot/PlayerHome.h"

#include "hazards/Floor.h"
#include "loot/MaskObstacles.h"
#include "loot/RealObstacles.h"
#include "neighbours/NeighBorsHome.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "player/CoreLoopWorld.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace coreloop {
namespace {

class PlayerHomeTest : public CoreLoopWorld {
protected:
    // A home at the origin whose slots ask for the given furniture; slot i sits at (3 i, 0, 0)
    // and draws its silhouette with one renderer on a child.
    PlayerHome* SpawnHome(const std::vector<std::string>& kinds) {
        std::string children;
        for (size_t i = 0; i < kinds.size(); ++i) {
            std::string slot = R"({"name": "Slot)" + std::to_string(i) +
                               R"(", "prefab": "loot/slot", "position": [)" + std::to_string(3 * i) +
                               R"(, 0, 0], "components": [{"type": "MaskObstacles",
                               "m_Obstacle": {"furniture": ")" +
                               kinds[i] + R"("}}],
                               "children": [{"name": "Shape", "components": [{"type": "MeshRenderer"}]}]})";
            // The comma goes before each slot but the first, so the array stays valid JSON, also
            // when no kinds are given.
            children += (i ? "," : "") + slot;
        }
        return tw
            ->Spawn(R"({"name": "Home", "components": [{"type": "PlayerHome", "checkRange": 20}],
                             "children": [)" +
                    children + "]}")
            ->GetComponent<PlayerHome>();
    }
    // Drops an item carried at height 1.5 over `x`, as a carrier does.
    RealObstacles* DropAt(float x, const std::string& kind) {
        // The item starts at z = -20, away from the slots, and gets to them only by way of the
        // carrier.
        RealObstacles* ro = SpawnItem("[0, 0, -20]", kind)->GetComponent<RealObstacles>();
        hh::GameObject* carrier =
            tw->Spawn(R"({"name": "Carrier", "position": [)" + std::to_string(x) + ", 1.5, 0]}");
        tw->Step();
        ro->SetHolding(&carrier->transform());
        // With no offset from its new parent the item hangs exactly at (x, 1.5, 0), so x = 3 puts
        // it over slot 1.
        ro->transform().SetLocalPosition({0, 0, 0});
        ro->SetDrop(carrier->transform().localRotation());
        // The drop is worked out in the frames that follow, so callers may read the result as soon
        // as this helper returns.
        tw->Step(2);
        return ro;
    }
    bool SilhouetteShown(PlayerHome& home, int slot) {
        return home.m_Obstacles[static_cast<size_t>(slot)]
            ->GetComponentInChildren<FakeMeshRenderer>()
            ->enabled();
    }
};

TEST_F(PlayerHomeTest, SlotsAreNumberedInHierarchyOrder) {
    // A1 is nested inside A, which tells the possible orders apart: going down into children first
    // gives A, A1, B, while going level by level would give A, B, A1.
    PlayerHome* home = tw->Spawn(R"({"name": "Home", "components": [{"type": "PlayerHome"}], "children": [
        {"name": "A", "prefab": "loot/slot", "children": [{"name": "A1", "prefab": "loot/slot"}]},
        {"name": "B", "prefab": "loot/slot"}]})")
                           ->GetComponent<PlayerHome>();
    ASSERT_EQ(home->m_Obstacles.size(), 3u);
    EXPECT_EQ(home->m_Obstacles[0]->name(), "A");
    EXPECT_EQ(home->m_Obstacles[1]->name(), "A1");
    EXPECT_EQ(home->m_Obstacles[2]->name(), "B");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(home->m_Obstacles[static_cast<size_t>(i)]->m_IndexAtHome, i);
}

// The shipped homes and houses carry a floor marker next to a navigation obstacle: the home
// switches its own off at once so that nothing is kept out of it, a house keeps its on.
TEST_F(PlayerHomeTest, ShippedHomesSwitchOffTheirFloorObstacle_HousesFindTheirFloor) {
    for (const char* home : {"loot/home", "loot/home-row"}) {
        hh::GameObject* root = tw->Spawn(std::string(R"({"name": "Home", "prefab": ")") + home + "\"}");
        ASSERT_NE(root, nullptr) << home;
        Floor* floor = root->GetComponentInChildren<Floor>();
        ASSERT_NE(floor, nullptr) << home << " has no floor marker";
        auto* obstacle = floor->GetComponent<hh::NavMeshObstacle>();
        ASSERT_NE(obstacle, nullptr) << home;
        // No step has run since the spawn, so the obstacle must already be off when Spawn returns.
        EXPECT_FALSE(obstacle->enabled()) << home;
        (*tw)->DestroyImmediate(root);
    }
    hh::GameObject* house = tw->Spawn(R"({"name": "House", "prefab": "neighbours/neighbour-house"})");
    ASSERT_NE(house, nullptr);
    auto* nh = house->GetComponent<NeighBorsHome>();
    ASSERT_TRUE(nh->floor);
    // Compares the owners' addresses: marker and obstacle must sit on the very same object.
    EXPECT_EQ(&nh->floor->gameObject(), &nh->floorobstacle->gameObject());
    EXPECT_TRUE(nh->floorobstacle->enabled()) << "a house floor keeps agents off until a chase";
}

TEST_F(PlayerHomeTest, DropOnAFreeSlotOfItsKindPlacesAndHidesTheSilhouette) {
    SpawnServices();
    PlayerHome* home = SpawnHome({"armchair", "bed"});
    RealObstacles* ro = DropAt(3, "bed");
    EXPECT_TRUE(ro->IsSet);
    EXPECT_TRUE(ro->m_inPlayerHome);
    EXPECT_EQ(ro->m_IndexAtHome, 1);
    EXPECT_EQ(ro->transform().parent(), &home->transform());
    EXPECT_TRUE(tw->log().Contains("Nice!"));
    EXPECT_FALSE(SilhouetteShown(*home, 1));
    EXPECT_TRUE(SilhouetteShown(*home, 0));

    // Taking the item off undoes the placement: the silhouette shows again, the item is no longer
    // set and the list is empty.
    home->RemoveRealObstacles(ro);
    EXPECT_TRUE(SilhouetteShown(*home, 1));
    EXPECT_FALSE(ro->IsSet);
    EXPECT_TRUE(home->m_realObstacles.empty());
}

TEST_F(PlayerHomeTest, RefusedPlacements) {
    SpawnServices();
    PlayerHome* home = SpawnHome({"armchair", "bed"});
    // Another kind: the item lies where it fell, at height 0.
    RealObstacles* wrongKind = DropAt(0, "toilet");
    // An index of -1 means that the item belongs to no slot.
    EXPECT_EQ(wrongKind->m_IndexAtHome, -1);
    EXPECT_EQ(wrongKind->transform().position().y, 0.0f);
    // A taken slot.
    RealObstacles* first = DropAt(0, "armchair");
    ASSERT_EQ(first->m_IndexAtHome, 0);
    // Slot 0 is taken and slot 1 asks for a bed, so this armchair has nowhere to go.
    RealObstacles* second = DropAt(0, "armchair");
    EXPECT_EQ(second->m_IndexAtHome, -1);
    EXPECT_FALSE(second->IsSet);
    // An item already set never runs the placement again.
    RealObstacles* set = SpawnItem("[0, 0, -20]", "bed")->GetComponent<RealObstacles>();
    // The flag is raised by hand before the drop. Slot 1 is free and asks for a bed, so nothing
    // but the flag can keep this item out.
    set->IsSet = true;
    tw->Step();
    set->SetDrop(hh::Quaternion::identity());
    set->transform().SetPosition({3, 0, 0});
    tw->Step(2);
    EXPECT_EQ(set->m_IndexAtHome, -1);
    // The one entry is the armchair that went into slot 0.
    EXPECT_EQ(home->m_realObstacles.size(), 1u);
}

// The list holds one item per slot index, whoever adds to it; taking off an item whose slot has
// no entry changes nothing of it.
TEST_F(PlayerHomeTest, ListKeepsOneItemPerSlotAndRemovesOnlyListedOnes) {
    SpawnServices();
    PlayerHome* home = SpawnHome({"armchair", "bed"});
    // Makes an item that claims a slot without being dropped there, so that two items can claim
    // the same one.
    auto item = [&](int index) {
        RealObstacles* ro = SpawnItem("[0, 0, -20]", "armchair")->GetComponent<RealObstacles>();
        ro->m_IndexAtHome = index;
        return ro;
    };
    RealObstacles* placed = item(0);
    home->AddRealObstacles(placed);
    RealObstacles* sameSlot = item(0);
    home->AddRealObstacles(sameSlot);
    EXPECT_EQ(home->m_realObstacles.size(), 1u);
    // The refused item is left unset as well as unlisted.
    EXPECT_FALSE(sameSlot->IsSet);

    RealObstacles* elsewhere = item(1);
    elsewhere->IsSet = true; // as level data may leave it
    home->RemoveRealObstacles(elsewhere);
    // Slot 1 has no entry, so the item keeps its flag and the armchair of slot 0 stays listed.
    EXPECT_TRUE(elsewhere->IsSet);
    EXPECT_EQ(home->m_realObstacles.size(), 1u);

    home->RemoveRealObstacles(placed);
    EXPECT_FALSE(placed->IsSet);
    EXPECT_TRUE(home->m_realObstacles.empty());
}

TEST_F(PlayerHomeTest, ProgressAndTheWinOnlyWhilePlaying) {
    for (const char* state : {"Playing", "Preparing"}) {
        // Gives each state a world of its own. TearDown also ends the pass, and the framework
        // calls it once more after the test, so it has to bear being called twice in a row.
        TearDown();
        SetUp();
        GameManager* gm = SpawnServices(state);
        hh::GameObject* hud = tw->Spawn(R"({"name": "HUD", "components": [{"type": "UIPlay"}]})");
        UIManager::I()->m_uiPlay = hud->GetComponent<UIPlay>();
        PlayerHome* home = SpawnHome({"armchair", "bed", "toilet", "bed"});
        DropAt(0, "armchair");
        DropAt(3, "bed");
        DropAt(6, "toilet");
        // Three of four slots are filled, 3 / 4 = 0.75. The bar is expected to show this in both
        // states; only the win depends on the state.
        EXPECT_FLOAT_EQ(hud->GetComponent<UIPlay>()->currentFill(), 0.75f);
        EXPECT_FALSE(home->CompleteHome());
        EXPECT_FALSE(gm->IsGameWin());
        // Slots 1 and 3 both ask for a bed; the place of the drop, x = 9, picks slot 3.
        DropAt(9, "bed");
        EXPECT_TRUE(home->CompleteHome());
        EXPECT_EQ(gm->IsGameWin(), std::string(state) == "Playing") << state;
        TearDown();
    }
}

} // namespace
} // namespace coreloop
