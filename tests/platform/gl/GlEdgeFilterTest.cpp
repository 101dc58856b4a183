// The edge filter that smooths the drawn frame in place of multisampling, seen in the pixels a
// shot reads back: a slanted edge gets in-between shades, flat areas keep their exact colour.
#include "platform/gl/GlEdgeFilter.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/GlFrame.h"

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
        // A white card turned 20 degrees, unlit, on black: two colours and long slanted edges.
        GameObject* card = world.CreateGameObject("Card");
        card->transform().SetEulerAngles({0, 0, 20});
        card->transform().SetLocalScale({2, 2, 1});
        card->AddComponent<MeshFilter>()->primitive = PrimitiveType::Quad;
        std::shared_ptr<Material> white = Material::Make(Color::white());
        white->unlit = true;
        card->AddComponent<MeshRenderer>()->SetMaterial(white);
        GlRenderer& r = GlFrame::Get().renderer();
        m_clear = r.clearColor;
        r.clearColor = {0, 0, 0, 1};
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
    static int Grey(const std::vector<uint8_t>& px, int x, int y) {
        return px[static_cast<size_t>((y * GlFrame::kW + x) * 4)];
    }

    World world;
    Color m_clear;
};

TEST_F(GlEdgeFilterTest, SlantedEdgesGetInBetweenShadesAndFlatAreasKeepTheirPixels) {
    const std::vector<uint8_t> hard = Render(false), smooth = Render(true);
    constexpr int kW = GlFrame::kW, kH = GlFrame::kH;
    int hardGreys = 0, smoothGreys = 0, flat = 0, flatChanged = 0, opaque = 0;
    for (int y = 1; y < kH - 1; ++y)
        for (int x = 1; x < kW - 1; ++x) {
            int h = Grey(hard, x, y), s = Grey(smooth, x, y);
            hardGreys += h > 24 && h < 232;
            smoothGreys += s > 24 && s < 232;
            bool allAlike = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    allAlike = allAlike && Grey(hard, x + dx, y + dy) == h;
            flat += allAlike;
            flatChanged += allAlike && s != h;
            opaque += smooth[static_cast<size_t>((y * kW + x) * 4 + 3)] == 255;
        }
    // Unfiltered, the card is white or black pixels only.
    EXPECT_EQ(hardGreys, 0);
    // The card's outline is about 4 x 170 pixels long; most of its steps are blended.
    EXPECT_GT(smoothGreys, 300) << "blended pixels";
    EXPECT_GT(flat, kW * kH / 2) << "flat pixels";
    EXPECT_EQ(flatChanged, 0) << "the filter blurred pixels away from any edge";
    EXPECT_EQ(opaque, (kW - 2) * (kH - 2)) << "the filter changed the frame's alpha";
}

} // namespace
} // namespace hh
