// The follow camera of the shipped scene puts the thief in the middle of the lower half of the
// screen, so most of the view is what lies ahead of him, in portrait and landscape windows.
#include "../ui/PlaySceneWorld.h"
#include "platform/render/Camera.h"
#include "player/MainChar.h"

namespace hudtest {
namespace {

struct ScreenCase {
    float w, h;
};

class CamFraming : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CamFraming, ThiefSitsInTheMiddleOfTheLowerHalf) {
    const ScreenCase& screen = GetParam();
    PlaySceneWorld s(1, {screen.w, screen.h});
    s.PressPlay();
    s.Tick(60); // the camera has come to rest at its offset
    hh::Camera* cam = hh::Camera::main();
    ASSERT_TRUE(cam && MainChar::Instance);
    hh::Vector3 p = cam->WorldToScreenPoint(MainChar::Instance->transform().position());
    EXPECT_NEAR(p.x / screen.w, 0.5f, 0.02f);
    EXPECT_GT(p.y / screen.h, 0.18f);
    EXPECT_LT(p.y / screen.h, 0.32f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CamFraming,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920},
                                           ScreenCase{1920, 1080}));

} // namespace
} // namespace hudtest
