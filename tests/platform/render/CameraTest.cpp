#include "platform/render/Camera.h"

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hh {
namespace {

class CameraWorld : public ::testing::Test {
protected:
    World world;
    GameObject* go = world.CreateGameObject("Main Camera");
    Camera* cam = go->AddComponent<Camera>();
};

TEST_F(CameraWorld, WorldToScreenPoint_CentreEdgesAndDepth) {
    // 90 degrees vertical: at depth d the screen spans +-d vertically and +-d*aspect across.
    cam->fieldOfView = 90.0f;
    go->transform().SetPosition({0, 10, -10});
    const float aspect = 1080.0f / 1920.0f;
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 10, 0}, {540, 960, 10}},
        {{0, 20, 0}, {540, 1920, 10}},
        {{0, 0, 0}, {540, 0, 10}},
        {{10 * aspect, 10, 0}, {1080, 960, 10}},
        {{-5 * aspect, 15, 10}, {405, 1200, 20}},
    };
    for (const Case& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(Vector3::Distance(back, c.world), 0.0f, 1e-3f);
    }
}

TEST_F(CameraWorld, WorldToScreenPoint_FollowsRotationAndScreenSize) {
    // A follow camera pitched down 45 degrees looks at the point below and ahead of it.
    go->transform().SetPosition({0, 10, -10});
    go->transform().SetEulerAngles({45, 0, 0});
    Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 540, 1e-2f);
    EXPECT_NEAR(s.y, 960, 1e-2f);
    EXPECT_NEAR(s.z, std::sqrt(200.0f), 1e-3f);
    // Points to the right stay on the right after the turn; a taller screen moves pixels.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 540);
    world.AddModule<UiSystem>().SetScreenSize({720, 1280});
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).y, 640, 1e-2f);
    // Behind the camera depth is negative.
    EXPECT_LT(cam->WorldToScreenPoint({0, 20, -20}).z, 0);
}

TEST_F(CameraWorld, Main_IsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* other = world.CreateGameObject("Other");
    Camera* second = other->AddComponent<Camera>();
    other->set_tag("MainCamera");
    go->set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    cam->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace hh
