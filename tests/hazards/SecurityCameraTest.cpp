/*
 * Sweeps a security camera between two headings, lets its downward ray place a marker on the
 * ground, and checks both frame by frame. The sweep, marker, hiding and timed-turn tests build a
 * bare camera from JSON, step the world, then read the heading or the marker's height. The contact
 * test takes the shipped template instead and stands a player on the settled marker, and the last
 * test hands faulty JSON to the loader. The sweep's ends are fixed from the heading at spawn, so a
 * test that wants another starting point turns the camera afterwards.
 */
#include "hazards/SecurityCamera.h"

#include "hazards/HazardWorld.h"
#include "platform/core/Transform.h"
#include "player/MainChar.h"
#include "support/CameraContactCases.h"

#include <cmath>

namespace hazards {
namespace {

using GameAssets::Scripts::Common::GamePlay::SecurityCamera;

class SecurityCameraTest : public HazardWorld {
protected:
    // A bare camera at heading `yaw` whose ray looks straight down from 3 units up.
    SecurityCamera* SpawnCamera(float yaw, float speed, const std::string& mask = R"(["Ground"])") {
        // The 90 degrees about x point Ray's forward axis down. Detect starts at height 9, above
        // the slabs the tests spawn, so a marker still at 9 means that no hit has moved it. `mask`
        // is spliced in as raw JSON and must be a whole array, quotes included.
        hh::GameObject* go = tw->Spawn(R"({"name": "Cam", "rotation": [0, )" + std::to_string(yaw) +
                                       R"(, 0], "components": [{"type": "SecurityCamera",
            "m_objCameraDetect": {"ref": "Detect"}, "m_objPointRay": {"ref": "Ray"},
            "groundLayerMask": )" + mask +
                                       R"(, "speed": )" + std::to_string(speed) + R"(}],
            "children": [{"name": "Ray", "position": [0, 3, 0], "rotation": [90, 0, 0]},
                         {"name": "Detect", "position": [0, 9, 0]}]})");
        return go ? go->GetComponent<SecurityCamera>() : nullptr;
    }
    static float Heading(const SecurityCamera& c) { return c.transform().eulerAngles().y; }
    static hh::Vector3 Marker(const SecurityCamera& c) { return c.m_objCameraDetect->transform().position(); }
};

// The ends lie 90 degrees either side of the starting heading, wrapped into 0 to 360: 30 gives 300
// and 120. The rate is the heading plus 90 without the wrap, so 300 turns at 390 degrees a second
// although its right end is 30.
TEST_F(SecurityCameraTest, EndsAndRateFollowTheStartingHeading) {
    struct Case {
        float yaw, left, right, rate; // rate in degrees per second at speed 1
    } cases[] = {{30, 300, 120, 120}, {90, 0, 180, 180}, {0, 270, 90, 90}, {300, 210, 30, 390}};
    for (const Case& c : cases) {
        // gtest has already run SetUp and will run TearDown after the body, so a pass first drops
        // the current world and then builds its own; the last one is left for gtest.
        TearDown();
        SetUp();
        SpawnServices("Lose"); // the sweep ignores the game state
        SecurityCamera* cam = SpawnCamera(c.yaw, 0.5f);
        EXPECT_NEAR(cam->_leftRotate, c.left, 1e-3) << c.yaw;
        EXPECT_NEAR(cam->_rightRotate, c.right, 1e-3) << c.yaw;
        // True means that the heading grows towards the right end, which is why the turn below is
        // measured as a positive angle.
        EXPECT_TRUE(cam->_isReverse);
        tw->Step(6);
        float turned = Heading(*cam) - c.yaw;
        // Keeps the turn positive if the heading wraps past 360. The highest case stops short of
        // that: 300 plus 19.5 is 319.5.
        if (turned < 0)
            turned += 360;
        EXPECT_NEAR(turned, c.rate * 0.5f * 6 * hh::test::TestWorld::kFrame, 1e-2) << c.yaw;
    }
}

TEST_F(SecurityCameraTest, ReversesWithinFiveDegreesOfAnEndAndNotAcrossZero) {
    SecurityCamera* cam = SpawnCamera(90, 1); // 180 deg/s: 3 degrees a frame, left end 0
    // The ends stay at 0 and 180 from the spawn at 90. Going down from 10, the heading reads 7 and
    // then 4, which is within 5 of the left end and flips the flag.
    cam->transform().SetEulerAngles({0, 10, 0});
    cam->_isReverse = false;
    float lowest = 360;
    for (int i = 0; i < 10; ++i) {
        tw->Step();
        lowest = std::min(lowest, Heading(*cam));
    }
    EXPECT_TRUE(cam->_isReverse);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(lowest, 5.0f);

    // 12 degrees a frame from 10: the next heading is 358, more than 5 away from 0 as a plain
    // difference, so the camera carries on round instead of turning back.
    SecurityCamera* fast = SpawnCamera(90, 4);
    fast->transform().SetEulerAngles({0, 10, 0});
    fast->_isReverse = false;
    tw->Step();
    EXPECT_NEAR(Heading(*fast), 358, 1e-2);
    // At 12 degrees a frame 30 frames make a full circle, so these 40 cross zero once more. The
    // headings nearest to it are again 10 and 358, both more than 5 from 0 as plain differences.
    tw->Step(40);
    EXPECT_FALSE(fast->_isReverse);
}

// The mask picks the layers the ray can hit, and the tag decides whether the hit moves the marker.
// An untagged slab is still the nearest hit: the ray does not go on to the tagged ground beneath
// it.
TEST_F(SecurityCameraTest, MarkerFollowsOnlyGroundTaggedHitsOnTheLowestMaskLayer) {
    struct Case {
        const char* name;
        const char* mask;
        const char* upperLayer; // a slab at height 1, between the camera and the real ground
        const char* upperTag;
        float expectedY; // where the marker ends: 9 is its start (no hit counted)
    } cases[] = {
        {"ground below", R"(["Ground"])", nullptr, nullptr, 0.525f},
        {"untagged slab on the ground layer stops the ray", R"(["Ground"])", "Ground", "Untagged", 9},
        {"layer outside the mask is passed through", R"(["Ground"])", "Wall", "Ground", 0.525f},
        {"only the lowest of two mask layers counts", R"(["Ground", "Wall"])", "Wall", "Ground", 0.525f},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        SpawnSlab("[0, 0, 0]"); // top at 0.5
        // Scaled to 4 x 0.5 x 4, the upper slab has its top at 1.25, under the ray's start at 3.
        // The marker sits 0.025 above its hit, so 0.525 proves that the lower slab was the one
        // counted.
        if (c.upperLayer)
            SpawnSlab("[0, 1, 0]", c.upperLayer, c.upperTag)->transform().SetLocalScale({0.1f, 0.5f, 0.1f});
        SecurityCamera* cam = SpawnCamera(0, 0, c.mask);
        tw->Step();
        EXPECT_NEAR(Marker(*cam).y, c.expectedY, 1e-3) << c.name;
    }
}

TEST_F(SecurityCameraTest, HiddenCameraFreezesSweepAndMarkerAndResumes) {
    SpawnSlab("[0, 0, 0]");
    SecurityCamera* cam = SpawnCamera(30, 1);
    // Hidden before the first step, so the marker has not been placed yet and must keep its
    // starting height of 9.
    cam->SetHideCamera(true);
    tw->Step(30);
    EXPECT_NEAR(Heading(*cam), 30, 1e-3);
    EXPECT_NEAR(Marker(*cam).y, 9, 1e-3);
    cam->SetHideCamera(false);
    tw->Step();
    // One frame at 120 degrees a second adds 2 degrees, giving about 32.
    EXPECT_GT(Heading(*cam), 30.5f);
    EXPECT_NEAR(Marker(*cam).y, 0.525f, 1e-3);
}

TEST_F(SecurityCameraTest, TimedTurnReachesTheAngleWithAtMostOneFrameOver) {
    SecurityCamera* cam = SpawnCamera(20, 0);
    // Hiding the camera, with speed 0 besides, keeps the sweep out of the heading, so the
    // coroutine alone turns it, and it does so while hidden.
    cam->SetHideCamera(true);
    cam->StartCoroutine(cam->Rotate(90, 0.5f));
    tw->StepSeconds(0.25);
    // 90 degrees in half a second is 3 a frame; halfway is 20 + 45 = 65, give or take one frame.
    EXPECT_NEAR(Heading(*cam), 65, 3.1f);
    tw->StepSeconds(0.5);
    const float y = Heading(*cam);
    EXPECT_GE(y, 110 - 1e-3);
    EXPECT_LE(y, 110 + 90 * hh::test::TestWorld::kFrame / 0.5f + 1e-3);
}

// The shipped camera: the player standing on its watched spot.
TEST_F(SecurityCameraTest, PlayerOnTheWatchedSpotOfTheTemplate) {
    for (const hh::test::CameraContactCase& c : hh::test::kCameraContactCases) {
        TearDown();
        SetUp();
        GameManager* gm = SpawnServices(c.state);
        SpawnGround();
        hh::GameObject* go = tw->Spawn(R"({"name": "Cam", "prefab": "hazards/security-camera",
            "components": [{"type": "SecurityCamera", "speed": 0}]})");
        SecurityCamera* cam = go->GetComponent<SecurityCamera>();
        // Set before the first step, so a camera that is off does not settle its marker; the
        // height and distance checks below are for cameras that are on.
        cam->IsHideCamera = c.cameraOff;
        tw->Step(); // the marker settles on the ground
        const hh::Vector3 spot = Marker(*cam);
        if (!c.cameraOff) {
            EXPECT_NEAR(spot.y, 0.025f, 1e-3);
            EXPECT_GT(spot.z, 3.0f); // ahead of the camera, where its head looks
        }
        hh::GameObject* player =
            SpawnPlayer("[" + std::to_string(spot.x) + ", 0, " + std::to_string(spot.z) + "]");
        MainChar* mc = player->GetComponent<MainChar>();
        // Set between the spawn and the next step, so the contact already finds the case's hidden
        // state.
        mc->m_isHidden = c.hidden;
        mc->m_timeCounterHidden = 5;
        tw->StepSeconds(0.1);
        EXPECT_TRUE(tw->log().Contains(c.line)) << c.state << " " << c.line;
        EXPECT_EQ(gm->IsGameLose(), c.loses) << c.state << " " << c.line;
    }
}

TEST_F(SecurityCameraTest, LoadRefusesEmptyGroundMaskTreeListAndMaterialList) {
    struct Case {
        const char* json;
        const char* pointer;
    } cases[] = {
        {R"({"name": "C", "components": [{"type": "SecurityCamera", "groundLayerMask": []}]})",
         "/components/0/groundLayerMask"},
        {R"({"name": "A", "components": [{"type": "GameArea", "treeTemplates": []}]})",
         "/components/0/treeTemplates"},
        {R"({"name": "G", "components": [{"type": "SetupGround", "materials": []}]})",
         "/components/0/materials"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = tw->Errors(c.json);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        // rfind from position 0 matches at the start alone, so the error must open with the JSON
        // pointer of the empty list.
        EXPECT_EQ(errors[0].rfind(c.pointer, 0), 0u) << errors[0];
    }
    // The same camera with one layer loads, which pins the refusal on the empty list.
    EXPECT_TRUE(tw->Errors(R"({"name": "C", "components": [{"type": "SecurityCamera",
        "groundLayerMask": ["Ground"]}]})")
                    .empty());
}

} // namespace
} // namespace hazards
