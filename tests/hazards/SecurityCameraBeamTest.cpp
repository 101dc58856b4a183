// What a player sees of a security camera, rendered offscreen from the shipped template.
#include "hazards/SecurityCameraBeam.h"

#include "hazards/HazardWorld.h"
#include "hazards/SecurityCamera.h"
#include "platform/core/Transform.h"
#include "platform/render/RegisterRenderCameraTypes.h"
#include "support/GlFrame.h"

namespace hazards {
namespace {

using GameAssets::Scripts::Common::GamePlay::SecurityCamera;
using hh::test::GlFrame;
using hh::test::Rgb;

// Red has to lead both other channels by more than 40, so a tinted pixel such as (200, 150, 150)
// counts while a grey one does not.
bool Reddish(Rgb p) {
    return p.r > p.g + 40 && p.r > p.b + 40;
}

class SecurityCameraBeamTest : public HazardWorld {
protected:
    void SetUp() override {
        HazardWorld::SetUp();
        // The skip leaves SetUp early and the test body is not run, so the pointers below may stay
        // null on a machine without a GL context.
        if (!GlFrame::Get().Available())
            GTEST_SKIP() << "no GL context: " << GlFrame::Get().Why();
        hh::RegisterRenderCameraTypes();
        SpawnGround();
        tw->Spawn(R"({"name": "Floor", "scale": [3, 1, 3], "components": [{"type": "MeshFilter",
            "primitive": "Plane"}, {"type": "MeshRenderer", "sharedMaterial": {"material": "ground/slate"}}]})");
        view = tw->Spawn(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 16, -4],
            "rotation": [70, 0, 0], "components": [{"type": "Camera"}]})")
                   ->GetComponent<hh::Camera>();
        // Speed 0 stops the sweep, so the beam and the spot stay at the same place between frames.
        hh::GameObject* go = tw->Spawn(R"({"name": "Cam", "prefab": "hazards/security-camera",
            "components": [{"type": "SecurityCamera", "speed": 0}]})");
        cam = go->GetComponent<SecurityCamera>();
        look = go->GetComponent<SecurityCameraBeam>();
    }

    // A point in the beam's air between the lens and the spot, and the spot itself.
    hh::Vector3 InBeam() const {
        // 60 percent of the way from the lens to the marker, clear of both ends.
        return hh::Vector3::Lerp(cam->m_objPointRay->transform().position(),
                                 cam->m_objCameraDetect->transform().position(), 0.6f);
    }

    hh::Camera* view = nullptr;
    SecurityCamera* cam = nullptr;
    SecurityCameraBeam* look = nullptr;
};

TEST_F(SecurityCameraBeamTest, BeamAndSpotAreDrawnWhileTheCameraIsOnAndGoneWhileOff) {
    ASSERT_NE(look, nullptr);
    tw->Step(2);
    GlFrame& f = GlFrame::Get();
    f.Render(tw->world());
    ASSERT_TRUE(look->shown());
    // Both points are kept from the lit state and sampled again after the switch-off, so the same
    // places are compared. The later checks also show that the floor itself does not pass as
    // reddish.
    const hh::Vector3 beam = InBeam(), spot = cam->m_objCameraDetect->transform().position();
    EXPECT_TRUE(Reddish(f.AtWorld(*view, beam)));
    EXPECT_TRUE(Reddish(f.AtWorld(*view, spot)));

    cam->SetHideCamera(true);
    // The beam is updated by a world step, so each switch needs a step and then a new render
    // before pixels are read.
    tw->Step();
    f.Render(tw->world());
    EXPECT_FALSE(look->shown());
    EXPECT_FALSE(Reddish(f.AtWorld(*view, beam)));
    EXPECT_FALSE(Reddish(f.AtWorld(*view, spot)));

    // Switched on again, the beam follows the marker where the sweep left it.
    cam->SetHideCamera(false);
    tw->Step();
    f.Render(tw->world());
    // InBeam is worked out again here instead of reusing the stored point, because it must match
    // the marker's present position.
    EXPECT_TRUE(Reddish(f.AtWorld(*view, InBeam())));
}

} // namespace
} // namespace hazards
