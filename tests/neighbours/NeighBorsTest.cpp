/*
 * Checks what a neighbour notices through his cone of view and what he does about it: chase a
 * carrier of his own item, fetch that item when it lies about, and ignore the rest. Build sets the
 * scene, and each test then gives an item an owner and either puts it in the player's hands or
 * leaves it on the ground. A few steps let the neighbour look, after which his flags, targets and
 * current state are compared. The remaining tests cover the cone itself, its drawn mesh and shared
 * ray fan, and the house that writes the owner's name on its items.
 */
#include "neighbours/NeighBors.h"

#include "loot/RealObstacles.h"
#include "neighbours/BringItemBackState.h"
#include "neighbours/ChaseState.h"
#include "neighbours/MoveState.h"
#include "neighbours/NeighbourWorld.h"
#include "neighbours/WaitState.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "player/ElectricGun.h"
#include "player/MainChar.h"

namespace neighbours {
namespace {

// Bob's house lies 10 units behind him; he stands at the origin looking along +z, and the
// player stands 4 units in front of him, inside the cone but outside the catch sphere.
class NeighBorsTest : public NeighbourWorld {
protected:
    // Neither bakes nor steps, so a test can add or move things before the neighbour takes his
    // first look.
    void Build(const std::string& state = "Playing") {
        SpawnServices(state);
        SpawnGround();
        n = SpawnNeighbour("Bob", "[0, 0, -10]");
        player = SpawnPlayer("[0, 0, 4]", 0.1f)->GetComponent<MainChar>();
    }

    // The default place is 30 units behind Bob, outside his cone, so the item is not noticed until
    // a test moves it.
    RealObstacles* Item(const std::string& owner, const std::string& position = "[0, 0, -30]") {
        RealObstacles* ro = SpawnItem(position)->GetComponent<RealObstacles>();
        ro->ofWhom = owner;
        return ro;
    }

    // The player carries `t`, as his pick-up leaves him.
    void Hold(hh::Transform& t) {
        // A stun gun has no such component. It is then held as a plain object with m_ro left
        // empty, which is how a gun carrier differs from a thief.
        if (RealObstacles* ro = t.gameObject().GetComponent<RealObstacles>()) {
            ro->SetHolding(player->m_body.get());
            player->m_ro = ro;
        }
        player->m_Object = &t;
        player->m_isHold = true;
    }

    NeighBors* n = nullptr;
    MainChar* player = nullptr;
};

TEST_F(NeighBorsTest, OnlyACarrierOfHisOwnItemIsAThief) {
    struct Case {
        const char* what;
        const char* owner; // null: a stun gun
        bool chase;
        bool notMine;
    } cases[] = {{"own item", "Bob", true, false},
                 {"other house's item", "Alice", false, true},
                 {"stun gun", nullptr, false, false}};
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        Build();
        tw->Step();
        if (k.owner) {
            Hold(Item(k.owner)->transform());
        } else {
            // The gun is given to the player in the same way as an item, so what he carries is the
            // sole difference between the cases.
            hh::GameObject* gun = tw->Spawn(R"({"name": "Gun", "prefab": "neighbours/electric-gun"})");
            Hold(gun->transform());
        }
        tw->Step(3);
        EXPECT_EQ(n->GotStealer, k.chase) << k.what;
        EXPECT_EQ(In<ChaseState>(*n), k.chase) << k.what;
        // The line is written on every look, so three steps give at least three. The check below
        // demands none at all for the other two cases.
        EXPECT_EQ(Count("Not my Item") >= 3, k.notMine) << k.what;
        if (!k.notMine) {
            EXPECT_EQ(Count("Not my Item"), 0) << k.what;
        }
        // The player is recorded as seen in all three cases, which shows that the harmless ones
        // were judged and not merely missed.
        ASSERT_FALSE(n->mainChars.empty()) << k.what;
        EXPECT_EQ(n->mainChars.front().get(), player) << k.what;
        if (k.chase) {
            EXPECT_EQ(n->stealer.get(), &player->transform());
            EXPECT_EQ(n->stolenItem.get(), player->m_Object.get());
            EXPECT_TRUE(n->m_detectLook);
            // Later sightings do not restart the chase.
            BaseState* chase = n->stateMachine->currentState.get();
            tw->Step(5);
            EXPECT_EQ(n->stateMachine->currentState.get(), chase);
        }
    }
}

// Fetching needs three things at once: Bob's name, the mark of lying on the ground, and no slot
// index. Each refused row breaks exactly one of them.
TEST_F(NeighBorsTest, OnlyHisItemsDroppedOutsideTheHomeAreFetched) {
    struct Case {
        const char* what;
        const char* owner;
        bool atGround;
        int indexAtHome;
        bool fetched;
    } cases[] = {{"dropped by the player", "Bob", true, -1, true},
                 {"never moved", "Bob", false, -1, false},
                 {"placed in a slot", "Bob", true, 0, false},
                 {"another house's", "Alice", true, -1, false}};
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        Build();
        player->transform().SetPosition({30, 0, 30});
        // About 6.6 units away and 9 degrees off centre, well inside the cone, so a refusal cannot
        // come from not seeing the item.
        RealObstacles* ro = Item(k.owner, "[1, 0, 6.5]");
        ro->m_atGround = k.atGround;
        ro->m_IndexAtHome = k.indexAtHome;
        tw->Step(3);
        EXPECT_EQ(n->GotOldObject, k.fetched) << k.what;
        EXPECT_EQ(ro->m_isComeBack, k.fetched) << k.what;
        EXPECT_EQ(In<ChaseState>(*n), k.fetched) << k.what;
        if (k.fetched) {
            // A fetch shares the chase state with a theft; the empty stealer is what tells them
            // apart.
            EXPECT_EQ(n->stolenItem.get(), &ro->transform());
            EXPECT_FALSE(n->stealer);
            // No alarm for a mere dropped item.
            EXPECT_FALSE(n->m_detectLook);
        }
    }
}

// The shipped neighbour draws his cone: the filter shows the cone's own mesh, the renderer wears
// the calm look until a thief is chased and the calm one again once the item is reached. The
// mesh takes new vertices only when the cone's shape changes.
TEST_F(NeighBorsTest, ConeIsDrawnCalmTurnsAlarmedOnAChaseAndReusesItsMesh) {
    SpawnServices();
    SpawnGround();
    n = SpawnNeighbour("Bob", "[0, 0, -10]");
    hh::GameObject& coneObject = n->m_fieldOfView->gameObject();
    hh::MeshRenderer* renderer = coneObject.GetComponent<hh::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << "the template's cone draws itself";
    Bake();
    tw->Step();
    ASSERT_TRUE(n->fieldOfViewMaterialNonDetectPlayer && n->fieldOfViewMaterialDetectPlayer);
    // If both looks were one material, the checks of the worn material could not tell calm from
    // alarmed.
    EXPECT_NE(n->fieldOfViewMaterialNonDetectPlayer.get(), n->fieldOfViewMaterialDetectPlayer.get());
    EXPECT_TRUE(n->fieldOfViewMaterialNonDetectPlayer->transparent);
    EXPECT_EQ(renderer->currentMaterial(), n->fieldOfViewMaterialNonDetectPlayer.get());

    const std::shared_ptr<hh::Mesh>& mesh = n->m_fieldOfView->m_mesh;
    ASSERT_TRUE(mesh);
    EXPECT_EQ(coneObject.GetComponent<hh::MeshFilter>()->sharedMesh().get(), mesh.get());
    // The fan has one vertex at the eye and one at the end of each ray, with rayCount steps
    // between rayCount + 1 rays. Ten steps would give 12 vertices.
    EXPECT_EQ(mesh->vertexCount(), n->m_fieldOfView->m_rayCount + 2);
    EXPECT_EQ(mesh->triangles(), n->m_fieldOfView->triangles());
    EXPECT_EQ(mesh->vertices().size(), n->m_fieldOfView->vertices().size());
    // The version changes when new vertices are set, so an equal number after two steps means that
    // the mesh was left alone.
    const uint64_t unchanged = mesh->version();
    tw->Step(2);
    EXPECT_EQ(mesh->version(), unchanged) << "an unmoved cone re-uploads its mesh";
    EXPECT_NEAR(mesh->bounds().min().x, -4.0f, 1e-3f); // 8 units at 30 degrees left
    // The wall covers x from -5 to -1 at a depth of about 3. The leftmost ray now stops near x =
    // -1.7, and the last ray to clear the wall's end reaches about -2.5 at 8 units, hence the
    // limit of -3 below.
    SpawnWall("[-3, 0, 3]", "[4, 2, 0.2]");
    tw->Step();
    EXPECT_NE(mesh->version(), unchanged);
    EXPECT_GT(mesh->bounds().min().x, -3.0f) << "the wall does not clip the drawn cone";

    // He stands on the right, where the wall on the left does not hide him. Hold then brings the
    // item from z = 30 into his hands.
    player = SpawnPlayer("[1.5, 0, 6]", 0.1f)->GetComponent<MainChar>();
    RealObstacles* item = Item("Bob", "[2, 0, 30]");
    Hold(item->transform());
    tw->Step();
    ASSERT_TRUE(In<ChaseState>(*n));
    EXPECT_EQ(renderer->currentMaterial(), n->fieldOfViewMaterialDetectPlayer.get());
    // He lets go and leaves the catch sphere: the neighbour walks up to the item and calms down.
    item->SetDrop(hh::Quaternion{});
    player->transform().SetPosition({30, 0, -30});
    player->m_isHold = false;
    player->m_Object = nullptr;
    player->m_ro = nullptr;
    // The loop ends as soon as the chase does; 200 steps merely cap the wait, and the next check
    // tells whether he reached the item.
    for (int i = 0; i < 200 && In<ChaseState>(*n); ++i)
        tw->Step();
    EXPECT_TRUE(In<BringItemBackState>(*n));
    EXPECT_EQ(renderer->currentMaterial(), n->fieldOfViewMaterialNonDetectPlayer.get());
}

// Hiding the cone normally blinds the neighbour, but once the game is lost he goes on detecting a
// carrier with the cone still hidden.
TEST_F(NeighBorsTest, HiddenConeSeesNothingUnlessTheGameIsLost) {
    struct Case {
        const char* state;
        bool chase;
    } cases[] = {{"Playing", false}, {"Lose", true}};
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        Build(k.state);
        tw->Step();
        // The cone is hidden before the player takes the item, so no earlier look can have started
        // the chase.
        n->ShowFieldOfView(false);
        Hold(Item("Bob")->transform());
        tw->Step(2);
        EXPECT_FALSE(n->m_fieldOfView->gameObject().activeSelf()) << k.state;
        EXPECT_EQ(n->GotStealer, k.chase) << k.state;
    }
}

TEST_F(NeighBorsTest, OneFanServesBothChecksWithTheResultsOfTwoFans) {
    Build();
    // The items lie left and right at equal depth, so the order in which the fan meets them is
    // known: left first.
    RealObstacles* left = Item("Bob", "[-1.5, 0, 5]");
    RealObstacles* right = Item("Alice", "[2, 0, 5]");
    tw->Step(2);
    Varnok::Helper::MFieldOfView& cone = *n->m_fieldOfView;
    const std::vector<MainChar*> chars = cone.FindWithType<MainChar>();
    const std::vector<RealObstacles*> items = cone.FindWithType<RealObstacles>();
    std::vector<MainChar*> sharedChars;
    std::vector<RealObstacles*> sharedItems;
    // One cast serves both collections. The fan comes back by reference, so both are gathered from
    // it before the cone is cast again.
    const std::vector<hh::Collider*>& fan = cone.CastFan();
    Varnok::Helper::MFieldOfView::CollectFromFan(fan, sharedChars);
    Varnok::Helper::MFieldOfView::CollectFromFan(fan, sharedItems);
    EXPECT_EQ(sharedChars, chars);
    EXPECT_EQ(sharedItems, items);
    // Several rays can strike the same collider, yet each object is listed once: two items and one
    // player.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], left);
    EXPECT_EQ(items[1], right);
    EXPECT_EQ(chars.size(), 1u);
}

// The active item's x is overwritten with Eve. The inactive one keeps its x and is missing from
// the house's list, so the house must not be expected to know items that are switched on later.
TEST_F(NeighBorsTest, HouseStampsItsNameOnActiveItemsOnly) {
    hh::GameObject* house =
        tw->Spawn(R"({"name": "House", "components": [{"type": "NeighBorsHome", "hostName": "Eve"}],
        "children": [{"name": "A", "prefab": "loot/furniture-item", "components": [{"type": "RealObstacles", "ofWhom": "x"}]},
                     {"name": "B", "prefab": "loot/furniture-item", "active": false,
                      "components": [{"type": "RealObstacles", "ofWhom": "x"}]}]})");
    tw->Step();
    EXPECT_EQ(house->transform().Find("A")->gameObject().GetComponent<RealObstacles>()->ofWhom, "Eve");
    EXPECT_EQ(house->transform().Find("B")->gameObject().GetComponent<RealObstacles>()->ofWhom, "x");
    EXPECT_EQ(house->GetComponent<NeighBorsHome>()->m_RealObstacles.size(), 1u);
}

// With an empty mask no obstacle could block the view, so loading reports exactly one error
// instead of accepting the neighbour silently.
TEST_F(NeighBorsTest, LoadRefusesAnEmptyObstacleMask) {
    const std::vector<std::string> errors =
        tw->Errors(R"({"name": "N", "components": [{"type": "NeighBors", "watIsObs": []}]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("names no layer"), std::string::npos) << errors[0];
}

} // namespace
} // namespace neighbours
