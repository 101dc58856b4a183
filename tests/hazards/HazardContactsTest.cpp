// The drum and the security camera met the way a player meets them: the thief is steered by
// touches and the physics world's own contacts and triggers do the rest.
#include "flow/GameManager.h"
#include "hazards/SecurityCamera.h"
#include "platform/core/Transform.h"
#include "player/CoreLoopWorld.h"
#include "player/MainChar.h"

namespace coreloop {
namespace {

using GameAssets::Scripts::Common::GamePlay::SecurityCamera;

class HazardContactsTest : public CoreLoopWorld {
protected:
    // Finger down, then dragged up the screen: the thief runs towards +z.
    void RunTowardsPlusZ() {
        Touch(hh::InputEvent::Type::TouchDown, 540, 600);
        Touch(hh::InputEvent::Type::TouchMove, 540, 800);
    }
    void SpawnGround() {
        tw->Spawn(R"({"name": "Ground", "tag": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
                     "components": [{"type": "BoxCollider", "size": [80, 1, 80]}]})");
    }
    MainChar& Player() { return *MainChar::Instance; }
};

TEST_F(HazardContactsTest, RunningIntoADrumHidesTheThiefInIt_LiftingTheFingerLetsHimOut) {
    SpawnServices();
    SpawnGround();
    hh::GameObject* player = SpawnPlayer("[2, 0, 0]");
    hh::GameObject* drum = tw->Spawn(R"({"name": "Drum", "prefab": "loot/drum", "position": [2, 0, 3]})");
    tw->Step();
    RunTowardsPlusZ();
    for (int f = 0; f < 60 && !Player().m_isHidden; ++f)
        tw->Step();
    ASSERT_TRUE(Player().m_isHidden) << "the collision with the drum hides him";
    EXPECT_EQ(drum->transform().parent(), &player->transform());
    EXPECT_FALSE(Player().m_body->gameObject().activeSelf());

    Touch(hh::InputEvent::Type::TouchUp);
    EXPECT_FALSE(Player().m_isHidden);
    EXPECT_FALSE(drum->transform().parent());
}

TEST_F(HazardContactsTest, WalkingIntoTheWatchedSpotLoses_UnlessHiddenInADrum) {
    for (bool viaDrum : {false, true}) {
        TearDown();
        SetUp();
        GameManager* gm = SpawnServices();
        SpawnGround();
        hh::GameObject* go = tw->Spawn(R"({"name": "Cam", "prefab": "hazards/security-camera",
            "components": [{"type": "SecurityCamera", "speed": 0}]})");
        tw->Step(); // the marker settles where the head looks
        const hh::Vector3 spot =
            go->GetComponent<SecurityCamera>()->m_objCameraDetect->transform().position();
        const hh::Vector3 start{spot.x, 0, spot.z - 6};
        SpawnPlayer("[" + std::to_string(start.x) + ", 0, " + std::to_string(start.z) + "]");
        if (viaDrum)
            tw->Spawn(R"({"name": "Drum", "prefab": "loot/drum", "position": [)" + std::to_string(start.x) +
                      ", 0, " + std::to_string(start.z + 2) + "]}");
        tw->Step();
        RunTowardsPlusZ();
        tw->StepSeconds(1.5); // well past the spot at 10 units a second
        EXPECT_EQ(gm->IsGameLose(), !viaDrum) << (viaDrum ? "hidden in a drum" : "in the open");
        if (viaDrum) {
            EXPECT_TRUE(Player().m_isHidden);
            EXPECT_TRUE(tw->log().Contains("Player protected"));
        }
    }
}

} // namespace
} // namespace coreloop
