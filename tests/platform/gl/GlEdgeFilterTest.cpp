// The edge filter that smooths the drawn frame in place of multisampling, seen in the pixels a
// shot reads back: a slanted edge gets in-between shades, flat areas keep their exact colour.
#include "platform/gl/GlEdgeFilter.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/GlFrame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace hh {
namespace {

using test::GlFrame;

class GlEdgeFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlFrame::Get().Available())
            GTEST_SKIP() << "no GL context: " << GlFrame::Get().Why();
        GameObject* camGo = world.CreateGameObject("Main Camera");
        camGo->set_tag("MainCamera");
        camGo->transform().SetPosition({0, 0, -5});
        camGo->AddComponent<Camera>();
        // A white card turned 20 degrees, unlit, on blue: two colours and long slanted edges.
        GameObject* card = world.CreateGameObject("Card");
        card->transform().SetEulerAngles({0, 0, 20});
        card->transform().SetLocalScale({2, 2, 1});
        card->AddComponent<MeshFilter>()->primitive = PrimitiveType::Quad;
        std::shared_ptr<Material> white = Material::Make(Color::white());
        white->unlit = true;
        card->AddComponent<MeshRenderer>()->SetMaterial(white);
        GlRenderer& r = GlFrame::Get().renderer();
        m_clear = r.clearColor;
        r.clearColor = {0.2f, 0.4f, 0.6f, 1};
        r.shadows = false;
    }
    void TearDown() override {
        GlRenderer& r = GlFrame::Get().renderer();
        r.clearColor = m_clear;
        r.shadows = true;
        r.edgeFilter = true;
    }

    std::vector<uint8_t> Render(bool filtered) {
        GlFrame& f = GlFrame::Get();
        f.renderer().edgeFilter = filtered;
        f.Render(world);
        return f.pixels();
    }
    static int Red(const std::vector<uint8_t>& px, int x, int y) {
        return px[static_cast<size_t>((y * GlFrame::kW + x) * 4)];
    }

    World world;
    Color m_clear;
};

TEST_F(GlEdgeFilterTest, SlantedEdgesGetInBetweenShadesAndFlatAreasKeepTheirPixels) {
    const std::vector<uint8_t> hard = Render(false), smooth = Render(true);
    constexpr int kW = GlFrame::kW, kH = GlFrame::kH;
    // The card's red is 255, the background's 51 (the clear colour is written as it is).
    auto between = [](int red) { return red > 60 && red < 245; };
    int hardBetween = 0, smoothBetween = 0, flat = 0, flatChanged = 0, opaque = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int h = Red(hard, x, y), s = Red(smooth, x, y);
            hardBetween += between(h);
            smoothBetween += between(s);
            // Flat: alike in the whole 3x3 block that lies inside the frame; the frame's own
            // border has no edge beyond it.
            bool alike = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    alike =
                        alike && Red(hard, std::clamp(x + dx, 0, kW - 1), std::clamp(y + dy, 0, kH - 1)) == h;
            flat += alike;
            flatChanged += alike && s != h;
            opaque += smooth[static_cast<size_t>((y * kW + x) * 4 + 3)] == 255;
        }
    EXPECT_EQ(hardBetween, 0) << "unfiltered, a pixel is the card's or the background's";
    // The card's outline is about 4 x 170 pixels long; most of its steps are blended.
    EXPECT_GT(smoothBetween, 300) << "blended pixels";
    EXPECT_GT(flat, kW * kH / 2) << "flat pixels";
    EXPECT_EQ(flatChanged, 0) << "the filter changed pixels away from any edge";
    EXPECT_EQ(opaque, kW * kH) << "the filter changed the frame's alpha";
}

} // namespace
} // namespace hh
