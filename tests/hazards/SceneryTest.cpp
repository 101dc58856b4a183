/*
 * Checks how a ring of trees, a ground material, a spinning object and a progress bar behave in a
 * test world. Objects are put in the world, mostly from JSON text, frames are stepped, and the
 * results are read from transforms, the renderer and the fill amount. The table tests rebuild the
 * world for each row, so no object of one row is left over in the next. One test steps no frames:
 * it reads the shipped scene and ground prefab as plain JSON and compares the sizes of two lists.
 */
#include "flow/LevelLoader.h"
#include "hazards/CombatManager.h"
#include "hazards/GameArea.h"
#include "hazards/HazardWorld.h"
#include "hazards/Rotate.h"
#include "hazards/SetupGround.h"
#include "platform/core/Transform.h"
#include "platform/data/Json.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <fstream>

namespace hazards {
namespace {

class SceneryTest : public HazardWorld {};

TEST_F(SceneryTest, TreeRingCountSpacingAndOneKind) {
    // The step is 360 / count and a fractional count rounds the number of trees up. For 7.5 the
    // step is 48 degrees and 8 trees fit, the last at 7 * 48 = 336, which leaves a gap of only 24
    // before the first. A count of 0 gives an empty ring, so its step is not used.
    struct Case {
        float count, yaw;
        int trees;
        float step;
    } cases[] = {{20, 0, 20, 18}, {7.5f, 0, 8, 48}, {0, 0, 0, 0}, {4, 90, 4, 90}};
    for (const Case& c : cases) {
        // The fixture has already been set up once before the body runs, so each row must tear
        // that world down before it builds its own.
        TearDown();
        SetUp();
        hh::GameObject* ring = tw->Spawn(R"({"name": "Ring", "position": [5, 2, -3], "rotation": [0, )" +
                                         std::to_string(c.yaw) + R"(, 0], "components": [{"type": "GameArea",
            "numberOfTree": )" + std::to_string(c.count) +
                                         R"(, "gameRange": 30,
            "treeTemplates": [{"prefab": "scenery/tree-pine"}, {"prefab": "scenery/tree-round"}]}]})");
        tw->Step();
        const hh::Transform& t = ring->transform();
        ASSERT_EQ(t.childCount(), c.trees) << c.count;
        for (int i = 0; i < c.trees; ++i) {
            const hh::Transform& tree = *t.GetChild(i);
            // Headings start at +z and grow towards +x, hence sine for x and cosine for z. With
            // yaw 90 the first tree stands at (35, 2, -3), so turning the ring turns the whole
            // layout.
            const float a = (c.yaw + c.step * static_cast<float>(i)) * hh::Mathf::Deg2Rad;
            const hh::Vector3 want{5 + 30 * std::sin(a), 2, -3 + 30 * std::cos(a)};
            EXPECT_LT(hh::Vector3::Distance(tree.position(), want), 1e-3) << c.count << " tree " << i;
            // Two templates are on offer, yet each tree must carry the name of the first: the
            // template is picked once per ring, not once per tree.
            EXPECT_EQ(tree.gameObject().name(), t.GetChild(0)->gameObject().name());
            // The ring's yaw moves the trees but must not turn them, as the row with yaw 90 shows.
            EXPECT_NEAR(tree.eulerAngles().y, 0, 1e-3);
        }
    }
}

TEST_F(SceneryTest, GroundMaterialFollowsTheLevelClampedToTheLast) {
    struct Case {
        // Level 7 of 5 falls back to index 4, the last level; 2 and 0 are in range and are used as
        // they are.
        int levelPlaying, levels, expected;
    } cases[] = {{7, 5, 4}, {2, 5, 2}, {0, 5, 0}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // There is one material more than there are levels. A clamp to the material list would
        // give index 5 for level 7, so the expected 4 proves that the level count sets the limit.
        std::vector<hh::Material> mats(6);
        LevelLoader* loader = tw->world().CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
        loader->levels.resize(static_cast<size_t>(c.levels));
        loader->levelPlaying = c.levelPlaying;
        hh::GameObject* ground = tw->world().CreateGameObject("Ground");
        hh::MeshRenderer* renderer = ground->AddComponent<hh::MeshRenderer>();
        SetupGround* setup = ground->AddComponent<SetupGround>();
        for (hh::Material& m : mats)
            setup->materials.push_back({&m});
        tw->Step();
        EXPECT_EQ(renderer->currentMaterial(), &mats[static_cast<size_t>(c.expected)]) << c.levelPlaying;
    }
}

// Every level the play scene can reach needs a ground material in the shipped ground.
TEST_F(SceneryTest, ShippedGroundCoversEveryLevelOfThePlayScene) {
    const hh::Json scene =
        hh::Json::parse(std::ifstream(std::string(HH_ASSETS_DIR) + "/scenes/Play.scene.json"));
    const hh::Json ground =
        hh::Json::parse(std::ifstream(std::string(HH_ASSETS_DIR) + "/prefabs/scenery/ground.prefab.json"));
    size_t levels = 0;
    // A std::function rather than auto, because the lambda has to call itself. It walks the whole
    // tree, as a LevelLoader may sit at any depth, and keeps the longest list found.
    std::function<void(const hh::Json&)> find = [&](const hh::Json& j) {
        if (j.is_object()) {
            if (j.value("type", "") == "LevelLoader" && j.contains("levels"))
                levels = std::max(levels, j["levels"].size());
            for (auto& [key, v] : j.items())
                find(v);
        } else if (j.is_array()) {
            for (const hh::Json& v : j)
                find(v);
        }
    };
    find(scene);
    // Without this check a scene in which no levels were found would pass the final comparison
    // with 0.
    ASSERT_GT(levels, 0u);
    // Stays 0 if the prefab's top-level components hold no SetupGround, and the test then fails
    // rather than passing unnoticed.
    size_t materials = 0;
    for (const hh::Json& comp : ground["components"])
        if (comp.value("type", "") == "SetupGround")
            materials = comp["materials"].size();
    EXPECT_GE(materials, levels);
}

TEST_F(SceneryTest, SpinnerTurnsFullCircleIn3Point6SecondsKeepingItsTilt) {
    // The starting yaw of 30 is part of the running angle: 100 degrees a second for 3.6 s adds
    // 360, which makes 390, while the transform reports 30 again.
    hh::GameObject* go =
        tw->Spawn(R"({"name": "Spin", "rotation": [20, 30, 0], "components": [{"type": "Rotate"}]})");
    tw->Step(216); // 3.6 s
    Rotate* r = go->GetComponent<Rotate>();
    EXPECT_NEAR(r->angle.y, 390, 1e-2); // grows without wrapping
    EXPECT_NEAR(go->transform().eulerAngles().y, 30, 1e-2);
    EXPECT_NEAR(go->transform().eulerAngles().x, 20, 1e-2);
}

class CombatBarTest : public HazardWorld {
protected:
    void SetUp() override {
        HazardWorld::SetUp();
        // The bar starts inactive and half full, so the tests can tell an untouched bar from one
        // that CreateProgressBar has shown and reset to 0.
        hh::GameObject* go = tw->Spawn(R"({"name": "Combat", "components": [{"type": "CombatManager",
            "m_IsNeedDestroy": true, "m_uiProgressBar": {"ref": "Bar"},
            "m_progressBar": {"ref": "Bar/Fill", "component": "Image"}, "lerpSpeed": 1000}],
            "children": [{"name": "Bar", "active": false,
                          "children": [{"name": "Fill", "components": [{"type": "Image", "fillAmount": 0.5}]}]}]})");
        cm = go->GetComponent<GameAssets::Scripts::Common::UIScripts::Base::CombatManager>();
        target = tw->Spawn(R"({"name": "Target", "position": [4, 0, 2]})");
    }
    float Fill() const { return cm->m_progressBar->fillAmount; }
    GameAssets::Scripts::Common::UIScripts::Base::CombatManager* cm = nullptr;
    hh::GameObject* target = nullptr;
};

TEST_F(CombatBarTest, HiddenUntilCreatedThenShownAboveAndFillsByATenthOfTheFrameTime) {
    tw->Step(10);
    EXPECT_FALSE(cm->m_uiProgressBar->activeSelf());
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    cm->CreateProgressBar(&target->transform());
    EXPECT_TRUE(cm->m_uiProgressBar->activeSelf());
    // The target stands at (4, 0, 2), so the bar belongs one unit above it.
    EXPECT_LT(hh::Vector3::Distance(cm->m_uiProgressBar->transform().position(), {4, 1, 2}), 1e-4);
    EXPECT_FLOAT_EQ(Fill(), 0);
    tw->Step(60);
    // 60 frames are one second, and a tenth of that is 0.1, so a full bar takes about ten seconds.
    EXPECT_NEAR(Fill(), 0.1f, 1e-4);
    tw->StepSeconds(8.5); // 9.5 s in: still short of 0.98
    EXPECT_NEAR(Fill(), 0.95f, 2e-3);
    tw->StepSeconds(0.5); // past 0.98 at about 9.8 s, then full

    EXPECT_EQ(Fill(), 1);
}

TEST_F(CombatBarTest, ExactlyPoint98StillFillsAboveItJumpsToFull) {
    cm->CreateProgressBar(&target->transform());
    // One frame adds 1/600, about 0.0017. From exactly 0.98 the bar therefore goes to about 0.9817
    // by normal filling, and only the next frame, which starts above 0.98, sets it to 1.
    cm->m_progressBar->fillAmount = 0.98f;
    tw->Step();
    EXPECT_GT(Fill(), 0.98f);
    EXPECT_LT(Fill(), 0.99f);
    tw->Step();
    EXPECT_EQ(Fill(), 1);
}

} // namespace
} // namespace hazards
