// The stun gun's beam look: the texture animation steps on the shot's frame only.
#include "player/ElectricGun.h"

#include "hazards/HazardWorld.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Texture.h"

namespace player {
namespace {

class ElectricGunTest : public hazards::HazardWorld {};

TEST_F(ElectricGunTest, BeamTextureStepsOnceWhenTheShotFrameLastsAnAnimationFrame) {
    struct Case {
        float dt;           // the shot frame's length, seconds
        const char* frames; // the gun's textures
        int step;           // _animationStep after the shot
        int shown;          // texture index on the beam, -1: the template's own is left
    } cases[] = {
        {1.0f / 60, R"([{"texture": "effects/stun-beam-0"}, {"texture": "effects/stun-beam-1"}])", 0, -1},
        {0.05f, R"([{"texture": "effects/stun-beam-0"}, {"texture": "effects/stun-beam-1"}])", 1, 1},
        {0.05f, R"([{"texture": "effects/stun-beam-3"}])", 0, 0}, // one frame wraps to itself
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        tw->Spawn(R"({"name": "Pool", "components": [{"type": "UPooling",
            "templates": [null, {"prefab": "neighbours/beam"}]}]})");
        hh::GameObject* body = tw->Spawn(R"({"name": "Body"})");
        hh::GameObject* go = tw->Spawn(R"({"name": "Gun", "prefab": "neighbours/electric-gun",
            "components": [{"type": "ElectricGun", "fps": 30, "textures": )" +
                                       std::string(c.frames) + "}]}");
        tw->Step();
        ElectricGun* gun = go->GetComponent<ElectricGun>();
        go->transform().SetParent(&body->transform());
        gun->Shoot(body);
        gun->OnPickup();
        EXPECT_FALSE(gun->_particleEff->activeSelf()) << "the glow stays on in the hands";
        gun->Shoot(nullptr);
        tw->Step(1, c.dt);
        ASSERT_TRUE(gun->_lineRenderer);
        EXPECT_EQ(gun->_animationStep, c.step) << c.dt << " " << c.frames;
        const hh::Texture* shown = gun->_lineRenderer->currentMaterial()->mainTexture.get();
        if (c.shown >= 0)
            EXPECT_EQ(shown, gun->textures[static_cast<size_t>(c.shown)].get()) << c.frames;
        else
            EXPECT_FALSE(gun->_lineRenderer->hasMaterialInstance());
        // The shot is over: later frames never step again.
        tw->Step(1, 0.1f);
        EXPECT_EQ(gun->_animationStep, c.step);
    }
}

TEST_F(ElectricGunTest, BeamReachesWhatItHitsAndNoFurther) {
    struct Case {
        const char* wall; // a box ahead of the thief, or none
        float length;     // the beam drawn from the muzzle
    } cases[] = {{nullptr, 10.0f}, {"[0, 1, 4.5]", 2.6f}, {"[0, 1, 14]", 10.0f}}; // muzzle at z 1.4
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        tw->Spawn(R"({"name": "Pool", "components": [{"type": "UPooling",
            "templates": [null, {"prefab": "neighbours/beam"}]}]})");
        if (c.wall)
            tw->Spawn(R"({"name": "Wall", "position": )" + std::string(c.wall) +
                      R"(, "components": [{"type": "BoxCollider", "size": [6, 4, 1]}]})");
        hh::GameObject* body = tw->Spawn(R"({"name": "Body"})");
        hh::GameObject* go = tw->Spawn(R"({"name": "Gun", "prefab": "neighbours/electric-gun"})");
        tw->Step();
        ElectricGun* gun = go->GetComponent<ElectricGun>();
        go->transform().SetParent(&body->transform());
        gun->Shoot(body);
        gun->Shoot(nullptr);
        tw->Step();
        ASSERT_TRUE(gun->_lineRenderer);
        hh::Vector3 from = gun->_lineRenderer->GetPosition(0), to = gun->_lineRenderer->GetPosition(1);
        EXPECT_NEAR(hh::Vector3::Distance(from, to), c.length, 0.05f) << (c.wall ? c.wall : "open");
        EXPECT_GT(to.z, from.z) << "the beam leaves where the body faces";
    }
}

} // namespace
} // namespace player
