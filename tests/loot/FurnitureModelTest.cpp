// Items and slots put up the model their furniture record names.
#include "loot/MaskObstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFilter.h"
#include "player/CoreLoopWorld.h"

namespace coreloop {
namespace {

// Spawns items and slots from JSON, steps the world so that they put up their models, then
// inspects the direct children that carry a mesh filter. One test checks which model appears, or
// that none does when the object brings its own renderer. The other follows the renderers' enabled
// flags while a slot is filled and emptied again.
class FurnitureModelTest : public CoreLoopWorld {
protected:
    // The children of `host` that carry a mesh filter, i.e. its put-up models.
    static std::vector<hh::MeshFilter*> Models(hh::Component& host) {
        std::vector<hh::MeshFilter*> out;
        for (hh::Transform* child : host.transform().children())
            if (hh::MeshFilter* f = child->GetComponent<hh::MeshFilter>())
                out.push_back(f);
        return out;
    }
    // A filter without a model gives an empty path, so it fails the comparison instead of
    // crashing.
    static std::string ModelPath(hh::MeshFilter& f) { return f.model ? f.model->path : ""; }
};

TEST_F(FurnitureModelTest, ItemsAndSlotsGetTheirKindsModelUnlessTheyDrawTheirOwn) {
    struct Case {
        const char* what;
        std::string json;
        const char* model; // "" for none
    };
    // Items and slots are each tried with and without a child renderer of their own. The expected
    // path follows the furniture name, so "bed" becomes "furniture/bed".
    const Case cases[] = {
        {"item", R"({"name": "Item", "prefab": "loot/furniture-item",
            "components": [{"type": "RealObstacles", "m_Obstacle": {"furniture": "bed"}}]})",
         "furniture/bed"},
        {"slot", R"({"name": "Slot", "prefab": "loot/slot",
            "components": [{"type": "MaskObstacles", "m_Obstacle": {"furniture": "toilet"}}]})",
         "furniture/toilet"},
        {"item with its own look", R"({"name": "Item", "prefab": "loot/furniture-item",
            "components": [{"type": "RealObstacles", "m_Obstacle": {"furniture": "bed"}}],
            "children": [{"name": "Own", "components": [{"type": "MeshRenderer"}]}]})",
         ""},
        {"slot with its own look", R"({"name": "Slot", "prefab": "loot/slot",
            "children": [{"name": "Own", "components": [{"type": "MeshRenderer"}]}]})",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hh::GameObject* go = tw->Spawn(c.json);
        ASSERT_NE(go, nullptr);
        // Counted after spawning but before the first step, so a model added in that step would
        // show up as an extra child.
        const size_t childrenBefore = static_cast<size_t>(go->transform().childCount());
        tw->Step();
        std::vector<hh::MeshFilter*> models = Models(go->transform());
        if (*c.model == '\0') {
            EXPECT_TRUE(models.empty());
            EXPECT_EQ(static_cast<size_t>(go->transform().childCount()), childrenBefore);
            continue;
        }
        // This must be fatal, because the lines below index the first model.
        ASSERT_EQ(models.size(), 1u);
        EXPECT_EQ(ModelPath(*models[0]), c.model);
        // Looks only: the item's own box stays its one collider, the model moves with it.
        EXPECT_EQ(models[0]->GetComponentsInChildren<hh::Collider>(true).size(), 0u);
        go->transform().SetPosition({5, 0, 2});
        // Read without another step: the model follows as a child, and the exact match shows that
        // it sits at the item's origin.
        EXPECT_EQ(models[0]->transform().position(), (hh::Vector3{5, 0, 2}));
    }
}

// A slot's put-up model is its silhouette: filling the slot hides it, taking the item out shows
// it again, and the item keeps its own model on show throughout.
TEST_F(FurnitureModelTest, FillingASlotHidesItsModelButNotTheItems) {
    SpawnServices();
    // The two slots want different furniture, so the bed can show that only the matching slot
    // reacts. It starts well away from both, at z -20.
    PlayerHome* home = tw->Spawn(R"({"name": "Home", "components": [{"type": "PlayerHome", "checkRange": 20}],
        "children": [
          {"name": "Slot0", "prefab": "loot/slot", "position": [0, 0, 0],
           "components": [{"type": "MaskObstacles", "m_Obstacle": {"furniture": "armchair"}}]},
          {"name": "Slot1", "prefab": "loot/slot", "position": [3, 0, 0],
           "components": [{"type": "MaskObstacles", "m_Obstacle": {"furniture": "bed"}}]}]})")
                           ->GetComponent<PlayerHome>();
    RealObstacles* bed = SpawnItem("[0, 0, -20]", "bed")->GetComponent<RealObstacles>();
    tw->Step();
    auto shown = [](hh::Component& host) {
        std::vector<bool> out;
        // One flag per model, so comparing with a single-element list also proves that the host
        // has exactly one model.
        for (hh::MeshFilter* model : Models(host))
            out.push_back(model->GetComponent<FakeMeshRenderer>()->enabled());
        return out;
    };
    MaskObstacles& armchairSlot = *home->m_Obstacles[0];
    MaskObstacles& bedSlot = *home->m_Obstacles[1];
    // Both must be visible beforehand, or the later checks would not show a change.
    ASSERT_EQ(shown(bedSlot), std::vector<bool>{true});
    ASSERT_EQ(shown(*bed), std::vector<bool>{true});

    // Puts the bed exactly on Slot1, then gives the home two steps to take it in.
    bed->transform().SetPosition({3, 0, 0});
    tw->Step(2);
    ASSERT_TRUE(bed->IsSet);
    EXPECT_EQ(shown(bedSlot), std::vector<bool>{false});
    EXPECT_EQ(shown(armchairSlot), std::vector<bool>{true});
    EXPECT_EQ(shown(*bed), std::vector<bool>{true});

    home->RemoveRealObstacles(bed);
    // No step comes in between, so the silhouette has to be back by the time the removal returns.
    EXPECT_EQ(shown(bedSlot), std::vector<bool>{true});
}

} // namespace
} // namespace coreloop
