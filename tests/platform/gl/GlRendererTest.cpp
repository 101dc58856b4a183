// Draws small scenes offscreen and reads the pixels back: what the camera should show is where
// the camera's projection puts it. Skips when neither a display nor SDL's offscreen driver works.
#include "platform/gl/GlRenderer.h"

#include "platform/core/World.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/OffscreenTarget.h"
#include "platform/gl/StbApi.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GlFrame.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>

namespace hh {
namespace {

constexpr int kW = test::GlFrame::kW, kH = test::GlFrame::kH;

struct Pixel {
    int r, g, b;
};

class GlScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::GlFrame& frame = test::GlFrame::Get();
        if (!frame.Available() || frame.renderer().font())
            return;
        std::string font = FontAtlas::FindDefaultFont();
        if (!font.empty())
            if (auto f = FontAtlas::Load(font))
                frame.renderer().SetFont(std::move(f).value());
    }
    void SetUp() override {
        if (!test::GlFrame::Get().Available())
            GTEST_SKIP() << "no GL context: " << test::GlFrame::Get().Why();
        UiSystem::Of(world).SetScreenSize({kW, kH});
        GameObject* camGo = world.CreateGameObject("Main Camera");
        camGo->set_tag("MainCamera");
        camGo->transform().SetPosition({0, 10, -10});
        camGo->transform().SetEulerAngles({45, 0, 0});
        cam = camGo->AddComponent<Camera>();
    }

    GameObject* Shape(const char* name, PrimitiveType type, Vector3 at, Color color,
                      bool transparent = false) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().SetPosition(at);
        go->AddComponent<MeshFilter>()->primitive = type;
        go->AddComponent<MeshRenderer>()->SetMaterial(Material::Make(color, transparent));
        return go;
    }

    void Render() {
        test::GlFrame::Get().Render(world);
        pixels = test::GlFrame::Get().pixels();
    }
    // Screen point in pixels, origin bottom-left, as the camera and touches report it.
    Pixel At(Vector2 screen) const {
        int x = static_cast<int>(screen.x), y = kH - 1 - static_cast<int>(screen.y);
        EXPECT_TRUE(x >= 0 && x < kW && y >= 0 && y < kH) << screen.x << "," << screen.y;
        x = std::clamp(x, 0, kW - 1);
        y = std::clamp(y, 0, kH - 1);
        const uint8_t* p = &pixels[static_cast<size_t>((y * kW + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    Pixel AtWorld(Vector3 p) const {
        Vector3 s = cam->WorldToScreenPoint(p);
        return At({s.x, s.y});
    }
    // Which channel dominates, with a margin, so shading does not matter.
    static bool Mostly(Pixel p, char channel) {
        int c = channel == 'r' ? p.r : channel == 'g' ? p.g : p.b;
        int o1 = channel == 'r' ? p.g : p.r, o2 = channel == 'b' ? p.g : p.b;
        return c > o1 + 40 && c > o2 + 40;
    }

    World world;
    Camera* cam = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(GlScene, ObjectsAppearWhereTheCameraProjectsThem) {
    Shape("Ground", PrimitiveType::Plane, {0, 0, 0}, {0.2f, 0.8f, 0.2f});
    Shape("Box", PrimitiveType::Cube, {2, 0.5f, 1}, {0.9f, 0.1f, 0.1f});
    Shape("Ball", PrimitiveType::Sphere, {-2, 0.5f, -1}, {0.1f, 0.2f, 0.9f});
    Render();

    std::set<uint32_t> colours;
    for (size_t i = 0; i < pixels.size(); i += 4)
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    EXPECT_GT(colours.size(), 3u) << "the frame is blank";

    // The frame survives the trip through a PNG file, top row first.
    // One file per process: several copies of this suite may run side by side.
    std::string png = ::testing::TempDir() + "hh-window-scene-" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(OffscreenTarget::WritePng(png, kW, kH, pixels).ok());
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* back = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), back));
    stbi_image_free(back);

    EXPECT_TRUE(Mostly(AtWorld({2, 0.5f, 1}), 'r'));
    EXPECT_TRUE(Mostly(AtWorld({-2, 0.5f, -1}), 'b'));
    EXPECT_TRUE(Mostly(AtWorld({-3, 0, 3}), 'g'));
    // World +X is screen right and +Z screen up for this camera.
    EXPECT_GT(cam->WorldToScreenPoint({2, 0.5f, 1}).x, kW / 2.0f);
    // The sky above the plane's far edge is the clear colour.
    Pixel sky = At({kW / 2.0f, kH - 2.0f});
    EXPECT_TRUE(Mostly(sky, 'b') || (sky.b > sky.r && sky.b > sky.g))
        << sky.r << " " << sky.g << " " << sky.b;
}

TEST_F(GlScene, FrontFacesAreDrawnAndBackFacesCulled) {
    // A quad faces -z: seen from a camera looking +z it shows, turned round it does not.
    cam->transform().SetPosition({0, 0, -5});
    cam->transform().SetEulerAngles({0, 0, 0});
    GameObject* front = Shape("Front", PrimitiveType::Quad, {-1, 0, 0}, {1, 0, 0});
    GameObject* back = Shape("Back", PrimitiveType::Quad, {1, 0, 0}, {0, 1, 0});
    back->transform().SetEulerAngles({0, 180, 0});
    Render();
    EXPECT_TRUE(Mostly(AtWorld(front->transform().position()), 'r'));
    Pixel behind = AtWorld(back->transform().position());
    EXPECT_FALSE(Mostly(behind, 'g')) << "a back face was drawn";
}

TEST_F(GlScene, TransparentSurfacesBlendOverWhatIsBehind) {
    Shape("Ground", PrimitiveType::Plane, {0, 0, 0}, {0, 0.8f, 0});
    // A fan on the ground, like a vision cone: half-transparent red over the green ground.
    GameObject* cone = Shape("Cone", PrimitiveType::Quad, {0, 0.05f, 0}, {1, 0, 0, 0.5f}, true);
    cone->transform().SetEulerAngles({90, 0, 0});
    cone->transform().SetLocalScale({4, 4, 1});
    Render();
    Pixel p = AtWorld({0, 0.05f, 0});
    EXPECT_GT(p.r, 60);
    EXPECT_GT(p.g, 40);
    EXPECT_LT(p.b, 40);
    // Drawn without depth writes: an opaque object behind it shows through.
    Pixel ground = AtWorld({3, 0, 3});
    EXPECT_TRUE(Mostly(ground, 'g'));
}

TEST_F(GlScene, LinesAreDrawnAsStrips) {
    GameObject* go = world.CreateGameObject("Beam");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0.5f, 0}, {3, 0.5f, 0}});
    line->startWidth = line->endWidth = 0.4f;
    line->startColor = line->endColor = Color(1, 1, 0);
    line->SetMaterial(Material::Make(Color::white(), true));
    Render();
    Pixel mid = AtWorld({1, 0.5f, 0});
    EXPECT_GT(mid.r, 200);
    EXPECT_GT(mid.g, 200);
    EXPECT_LT(mid.b, 80);
}

TEST_F(GlScene, CanvasesDrawOnTopBySortingOrder) {
    Shape("Box", PrimitiveType::Cube, {-3, 0.5f, 2}, {1, 0, 0});
    auto canvas = [&](const char* name, int order) {
        GameObject* go = world.CreateGameObject(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    };
    auto image = [&](GameObject* parent, Color c, Vector2 pos, Vector2 size) {
        GameObject* go = world.CreateGameObject("Image", &parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        go->AddComponent<Image>()->color = c;
        return go;
    };
    // Made first but sorted above: the blue panel covers the green one where they overlap.
    GameObject* top = canvas("Top", 5);
    GameObject* below = canvas("Below", 0);
    UiSystem::Of(world).LayoutRootCanvases(world);
    image(top, {0, 0, 1}, {0, 0}, {400, 400});
    image(below, {0, 1, 0}, {300, 0}, {400, 400});
    Render();
    // A 270-pixel-wide screen shows the 1080 reference pixels at a quarter: the blue panel spans
    // the centre +-50 px, the green one 25..125 px right of it.
    Vector2 centre{kW / 2.0f, kH / 2.0f};
    EXPECT_TRUE(Mostly(At(centre), 'b'));
    EXPECT_TRUE(Mostly(At({centre.x + 40, centre.y}), 'b'));
    EXPECT_TRUE(Mostly(At({centre.x + 100, centre.y}), 'g'));
    // The scene is still there around the panels.
    EXPECT_TRUE(Mostly(AtWorld({-3, 0.5f, 2}), 'r'));
}

TEST_F(GlScene, FilledImagesColourOnlyTheirShare) {
    GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    UiSystem::Of(world).LayoutRootCanvases(world);
    auto filled = [&](Vector2 pos, Image::FillMethod method, int origin, float fill) {
        GameObject* go = world.CreateGameObject("Fill", &root->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {400, 400};
        rt->SetAnchoredPosition(pos);
        Image* image = go->AddComponent<Image>();
        image->color = {1, 0, 0};
        image->type = Image::Type::Filled;
        image->fillMethod = method;
        image->fillOrigin = origin;
        image->fillAmount = fill;
    };
    // Quarter scale: each 400-unit square is 100 pixels on this screen.
    filled({-250, 400}, Image::FillMethod::Horizontal, 0, 0.3f);
    filled({250, 400}, Image::FillMethod::Vertical, 1, 0.5f);
    filled({0, -400}, Image::FillMethod::Radial360, 2, 0.25f);
    Render();
    Vector2 c{kW / 2.0f, kH / 2.0f};
    Vector2 left{c.x - 62.5f, c.y + 100}, right{c.x + 62.5f, c.y + 100}, radial{c.x, c.y - 100};
    EXPECT_TRUE(Mostly(At({left.x - 40, left.y}), 'r')) << "the left 30 % is filled";
    EXPECT_FALSE(Mostly(At({left.x - 5, left.y}), 'r'));
    EXPECT_TRUE(Mostly(At({right.x, right.y + 40}), 'r')) << "the top half is filled";
    EXPECT_FALSE(Mostly(At({right.x, right.y - 10}), 'r'));
    EXPECT_TRUE(Mostly(At({radial.x + 25, radial.y + 25}), 'r')) << "the upper-right quarter is filled";
    EXPECT_FALSE(Mostly(At({radial.x - 25, radial.y + 25}), 'r'));
    EXPECT_FALSE(Mostly(At({radial.x + 25, radial.y - 25}), 'r'));
}

TEST_F(GlScene, TextsShowInTheFont) {
    if (!test::GlFrame::Get().renderer().font())
        GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    UiSystem::Of(world).LayoutRootCanvases(world);
    GameObject* label = world.CreateGameObject("Label", &root->transform());
    label->AddComponent<RectTransform>()->sizeDelta = {1000, 300};
    Text* text = label->AddComponent<Text>();
    text->text = "HEIST";
    text->fontSize = 200;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(1, 1, 1);
    Render();
    int white = 0;
    for (int y = kH / 2 - 40; y < kH / 2 + 40; ++y)
        for (int x = 0; x < kW; ++x) {
            Pixel p = At({static_cast<float>(x), static_cast<float>(y)});
            white += p.r > 230 && p.g > 230 && p.b > 230;
        }
    EXPECT_GT(white, 500) << "no glyphs were drawn";
}

} // namespace
} // namespace hh
