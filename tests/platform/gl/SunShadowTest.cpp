// The sun's shadows and the frame a shot writes, rendered offscreen with the shipped thief model.
#include "platform/core/Transform.h"
#include "platform/render/RegisterRenderCameraTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "support/GlFrame.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

using test::GlFrame;
using test::Rgb;

class SunShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlFrame::Get().Available())
            GTEST_SKIP() << "no GL context: " << GlFrame::Get().Why();
        RegisterRenderTypes();
        RegisterRenderCameraTypes();
        tw.Spawn(R"({"name": "Floor", "scale": [3, 1, 3], "components": [{"type": "MeshFilter",
            "primitive": "Plane"}, {"type": "MeshRenderer", "sharedMaterial": {"material": "ground/meadow"}}]})");
        view = tw.Spawn(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -7],
            "rotation": [50, 0, 0], "components": [{"type": "Camera"}]})")
                   ->GetComponent<Camera>();
        tw.Spawn(
            R"({"name": "Thief", "components": [{"type": "MeshFilter", "model": {"model": "characters/thief"}},
            {"type": "MeshRenderer"}]})");
        tw.Step();
    }
    void TearDown() override { GlFrame::Get().renderer().shadows = true; }

    // The ground a little way from the thief's feet, away from the sun and towards it.
    Vector3 Beside(float sign) const {
        Vector3 sun = GlFrame::Get().renderer().lightDirection;
        Vector3 flat = Vector3{sun.x, 0, sun.z}.normalized();
        return flat * (sign * 0.7f);
    }

    test::TestWorld tw;
    Camera* view = nullptr;
};

TEST_F(SunShadowTest, TheThiefShadowsTheGroundOnTheSideAwayFromTheSun) {
    GlFrame& f = GlFrame::Get();
    f.Render(tw.world());
    Rgb shaded = f.AtWorld(*view, Beside(-1)), sunny = f.AtWorld(*view, Beside(+1));
    EXPECT_LT(shaded.luma() * 10, sunny.luma() * 8) << shaded.luma() << " vs " << sunny.luma();
    // Shadowed ground keeps its colour from the sky: still green, not black.
    EXPECT_GT(shaded.g, shaded.r + 10);
    EXPECT_GT(shaded.luma(), 30);

    // Without the shadow map the two sides are lit alike: the darkening is the shadow's.
    f.renderer().shadows = false;
    f.Render(tw.world());
    Rgb a = f.AtWorld(*view, Beside(-1)), b = f.AtWorld(*view, Beside(+1));
    EXPECT_NEAR(a.luma(), b.luma(), 6);
}

TEST_F(SunShadowTest, ShotAndWindowDrawTheSameFrame) {
    GlFrame& f = GlFrame::Get();
    // A see-through surface over the scene: what a read-back frame used to show washed out.
    tw.Spawn(R"({"name": "Glass", "position": [1, 0.8, 0], "rotation": [0, 0, 0], "scale": [2, 2, 1],
        "components": [{"type": "MeshFilter", "primitive": "Quad"},
        {"type": "MeshRenderer", "sharedMaterial": {"material": "furniture/silhouette"}}]})");
    tw.Step();
    f.Render(tw.world());
    const std::vector<uint8_t> shot = f.pixels();

    // The window's path: drawn the same way, straight into the window's own framebuffer.
    Window& w = f.window();
    Vector2 px = w.drawableSize();
    ASSERT_EQ(static_cast<int>(px.x), GlFrame::kW);
    ASSERT_EQ(static_cast<int>(px.y), GlFrame::kH);
    std::vector<DrawItem> items;
    RenderSystem::Collect(tw.world(), items);
    OffscreenTarget::Unbind();
    f.renderer().Draw(tw.world(), items, px);
    const std::vector<uint8_t> window = w.ReadPixels();

    ASSERT_EQ(shot.size(), window.size());
    int differing = 0, opaque = 0;
    for (size_t i = 0; i < shot.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(shot[i + c] - window[i + c]) > 1) {
                ++differing;
                break;
            }
        opaque += shot[i + 3] == 255;
    }
    EXPECT_EQ(differing, 0) << "of " << shot.size() / 4 << " pixels";
    EXPECT_EQ(opaque, static_cast<int>(shot.size() / 4)) << "a shot must not carry the blend's alpha";
}

} // namespace
} // namespace hh
