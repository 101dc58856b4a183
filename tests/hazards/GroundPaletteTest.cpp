// Each ground brings the cone and home-floor colours that read on it.
#include "hazards/GroundPalette.h"

#include "flow/LevelLoader.h"
#include "hazards/HazardWorld.h"
#include "hazards/SetupGround.h"
#include "neighbours/NeighBors.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace hazards {
namespace {

class GroundPaletteTest : public HazardWorld {};

// Follows the colours from the ground's palette to a neighbour's view cone and the home's floor.
TEST_F(GroundPaletteTest, ShippedGroundRecoloursConesAndFloorForItsLevel) {
    struct Case {
        int levelPlaying;
        const char* cone; // the calm cone's material on that ground (past the last level: the last)
    } cases[] = {{2, "ground-colours/cone-calm-clay"},
                 {4, "ground-colours/cone-calm-snow"},
                 {3, "cone-calm"},
                 {41, "cone-calm"}};
    for (const Case& c : cases) {
        // Gives each case a new world, so neither the loader nor the recoloured objects carry
        // over. The pair stays balanced with the framework's own SetUp and TearDown.
        TearDown();
        SetUp();
        LevelLoader* loader = tw->world().CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
        // The thirty entries stay unset, since only their number counts: it makes 41 a level past
        // the end, which takes the last level's ground.
        loader->levels.resize(30);
        // Set before the ground is spawned, so the palette finds the level it has to match.
        loader->levelPlaying = c.levelPlaying;
        hh::GameObject* ground = tw->Spawn(R"({"name": "Ground", "prefab": "scenery/ground"})");
        NeighBors* n = SpawnNeighbour();
        hh::GameObject* home = tw->Spawn(R"({"name": "Home", "prefab": "loot/home"})");
        tw->Step();
        const GroundColours* p = ground->GetComponent<GroundPalette>()->Current();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(n->fieldOfViewMaterialNonDetectPlayer) << c.levelPlaying;
        EXPECT_EQ(n->fieldOfViewMaterialNonDetectPlayer->path, c.cone) << c.levelPlaying;
        auto* cone = n->m_fieldOfView->gameObject().GetComponent<hh::MeshRenderer>();
        // Compares addresses: the renderer must use the very material the neighbour holds, not an
        // equal one.
        EXPECT_EQ(cone->currentMaterial(), n->fieldOfViewMaterialNonDetectPlayer.get());
        auto* floor = home->transform().Find("Floor")->gameObject().GetComponent<hh::MeshRenderer>();
        // For the floor only the colour is compared.
        EXPECT_EQ(floor->currentMaterial()->color, p->homeFloor);
    }
}

} // namespace
} // namespace hazards
