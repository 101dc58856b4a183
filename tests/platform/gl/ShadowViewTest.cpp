// The sun's shadow square follows the camera in whole texels and keeps its size, so shadow edges
// do not crawl while the camera follows the player.
#include "platform/gl/ShadowView.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hh {
namespace {

const Vector3 kSun = Vector3{0.45f, 1.0f, -0.6f}.normalized();
constexpr int kRes = 768;

ShadowView At(Vector3 eye) {
    return ShadowView::For(eye, Quaternion::Euler(60, 0, 0), 60, 540.0f / 960.0f, kSun, kRes);
}

// Where a world point lands on the map, in texels.
Vector2 Texel(const ShadowView& v, Vector3 p) {
    Vector3 c = v.viewProj.MultiplyPoint(p);
    return {(c.x * 0.5f + 0.5f) * kRes, (c.y * 0.5f + 0.5f) * kRes};
}

TEST(ShadowView, FollowingTheCameraMovesTheMapInWholeTexelsAndKeepsItsSize) {
    const ShadowView first = At({0, 14, -8});
    const Vector3 mark{3, 0, 2};
    const Vector2 t0 = Texel(first, mark);
    for (Vector3 step : {Vector3{0.013f, 0, 0}, Vector3{0.37f, 0, -0.21f}, Vector3{5.5f, 0, 7.25f}}) {
        const ShadowView moved = At(Vector3{0, 14, -8} + step);
        EXPECT_FLOAT_EQ(moved.radius, first.radius);
        Vector2 t = Texel(moved, mark);
        // A fixed point of the world shifts by whole texels: no sub-texel crawl.
        EXPECT_NEAR(t.x - t0.x, std::round(t.x - t0.x), 2e-3f) << step.x;
        EXPECT_NEAR(t.y - t0.y, std::round(t.y - t0.y), 2e-3f) << step.x;
    }
}

TEST(ShadowView, CoversWhatTheCameraSeesOnTheGround) {
    const Vector3 eye{4, 14, -8};
    const ShadowView v = At(eye);
    // The ground straight ahead, and the ground under the bottom edge of the view, are inside.
    for (Vector3 p : {Vector3{4, 0, 0}, Vector3{4, 0, -2}, Vector3{-2, 0, 4}}) {
        Vector3 c = v.viewProj.MultiplyPoint(p);
        EXPECT_LT(std::fabs(c.x), 1.0f) << p.x << "," << p.z;
        EXPECT_LT(std::fabs(c.y), 1.0f) << p.x << "," << p.z;
        EXPECT_LT(std::fabs(c.z), 1.0f) << p.x << "," << p.z;
        EXPECT_TRUE(v.Covers(p, {0.5f, 0.5f, 0.5f}));
    }
    // Something far off to the side throws no shadow into the view.
    EXPECT_FALSE(v.Covers({200, 0, 0}, {1, 1, 1}));
    // Nearer the sun means nearer on the map, as the depth test needs.
    EXPECT_LT(v.viewProj.MultiplyPoint(kSun * 5.0f + Vector3{4, 0, 0}).z,
              v.viewProj.MultiplyPoint({4, 0, 0}).z);
}

} // namespace
} // namespace hh
