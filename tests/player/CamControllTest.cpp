/*
 * Checks how the follow camera keeps its distance from the player as the game state changes. Each
 * test spawns a small scene in a chosen state, steps it once so the camera settles its offset,
 * then teleports the player and gives the camera time to catch up. The expected position is the
 * player's position plus the offset. The camera follows in the Preparing and Playing states, and
 * holds still in the lobby and after a win.
 */
#include "player/CamControll.h"

#include "flow/GameManager.h"
#include "flow/GameTestEnv.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RegisterRenderCameraTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "player/MainChar.h"
#include "support/TestWorld.h"
#include "ui/RegisterPageTypes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A game manager, a bare player at the origin and the play camera with a confetti child.
class CamControllTest : public ::testing::Test {
protected:
    CamControllTest() {
        hh::RegisterRenderCameraTypes();
        hh::RegisterRenderTypes();
        RegisterPageTypes();
    }

    // Both arguments are pasted into the scene JSON as they stand, so the offset must be a JSON
    // array. The default zero offset makes the camera measure its own from where it is placed; any
    // other value is kept.
    void Build(const std::string& state, const std::string& offset = "[0, 0, 0]") {
        gm = tw.Spawn(R"({"name": "GameManager", "components": [{"type": "GameManager",
            "m_IsNeedDestroy": true, "m_gameState": ")" +
                      state + R"("}]})")
                 ->GetComponent<GameManager>();
        player =
            tw.Spawn(R"({"name": "Player", "position": [0, 0, 0], "components": [{"type": "MainChar"}]})");
        cam = tw.Spawn(
            R"({"name": "Main Camera", "tag": "MainCamera", "position": [1, 18, -12], "rotation": [55, 0, 0],
            "components": [{"type": "Camera"}, {"type": "CamControll", "m_smoothSpeed": 0.2, "m_originOffset": )" +
            offset + R"(, "confettiFx": {"ref": "Confetti", "component": "ParticleSystem"}}],
            "children": [{"name": "Confetti", "active": false, "components": [{"type": "ParticleSystem",
                "looping": false, "playOnAwake": false}]}]})");
        // A failed assertion here leaves only Build, not the test that called it.
        ASSERT_TRUE(gm && player && cam);
    }

    // Declared before the world, so it is constructed first and outlives it.
    hh::test::GameTestEnv env;
    hh::test::TestWorld tw;
    GameManager* gm = nullptr;
    hh::GameObject* player = nullptr;
    hh::GameObject* cam = nullptr;
};

TEST_F(CamControllTest, KeepsTheSceneOffsetWhilePlayingAndStopsAfterAWinWithConfetti) {
    Build("Preparing");
    tw.Step(1);
    EXPECT_EQ(CamControll::I->m_originOffset, (hh::Vector3{1, 18, -12})) << "measured from the placement";
    EXPECT_NEAR(cam->transform().eulerAngles().x, 55.0f, 1e-3f);

    player->transform().SetPosition({4, 0, 6});
    tw.StepSeconds(0.5);
    // Player (4, 0, 6) plus offset (1, 18, -12) gives (5, 18, -6). The half second is longer than
    // the 0.2 smoothing, so the camera has arrived.
    EXPECT_LT(hh::Vector3::Distance(cam->transform().position(), {5, 18, -6}), 1e-3f);

    gm->SetGameState(GameState::Playing);
    player->transform().SetPosition({-2, 0, 3});
    tw.StepSeconds(0.5);
    EXPECT_LT(hh::Vector3::Distance(cam->transform().position(), {-1, 18, -9}), 1e-3f);

    gm->OnWin();
    // The confetti is spawned inactive and without play on awake, so finding it active and playing
    // shows that the win started it.
    hh::GameObject& confetti = cam->transform().Find("Confetti")->gameObject();
    EXPECT_TRUE(confetti.activeSelf());
    EXPECT_TRUE(confetti.GetComponent<hh::ParticleSystem>()->isPlaying());
    tw.StepSeconds(0.3); // the last follow tweens finish their way
    const hh::Vector3 rest = cam->transform().position();
    player->transform().SetPosition({20, 0, 20});
    tw.StepSeconds(0.5);
    // Exact equality, since after the win even a slight drift towards the player would be a
    // failure.
    EXPECT_EQ(cam->transform().position(), rest);
}

TEST_F(CamControllTest, StandsStillInTheLobbyAndKeepsAnOffsetSetInData) {
    Build("Lobby", "[0, 10, -5]");
    tw.Step(1);
    EXPECT_EQ(CamControll::I->m_originOffset, (hh::Vector3{0, 10, -5}));
    player->transform().SetPosition({3, 0, 3});
    tw.StepSeconds(0.5);
    EXPECT_EQ(cam->transform().position(), (hh::Vector3{1, 18, -12}));

    gm->SetGameState(GameState::Playing);
    tw.StepSeconds(0.5);
    // Player (3, 0, 3) plus the offset from data (0, 10, -5) gives (3, 10, -2), so the camera
    // leaves its placement once play starts.
    EXPECT_LT(hh::Vector3::Distance(cam->transform().position(), {3, 10, -2}), 1e-3f);
}

} // namespace
