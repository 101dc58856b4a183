// The canvases as triangles, before any GL: order, fill, group alpha, what is left out.
#include "platform/gl/UiGeometry.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

// Each test builds a scene in world, calls Build and reads the result from vertices and batches.
// The helpers cut the flat vertex list into quads of six vertices, so quad n starts at vertex 6n.
class UiGeometryWorld : public ::testing::Test {
protected:
    // This is the reference resolution, so a canvas unit is one pixel until a test sets another
    // size.
    void SetUp() override { UiSystem::Of(world).SetScreenSize({1080, 1920}); }

    GameObject* CanvasAt(const char* name, int order) {
        GameObject* go = world.CreateGameObject(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    // Images are sized but not placed, so several in one parent lie on top of each other, centred.
    // The returned image can still be changed before Build.
    Image* ImageIn(GameObject* parent, Color c, Vector2 size = {200, 100}) {
        GameObject* go = world.CreateGameObject("Image", &parent->transform());
        go->AddComponent<RectTransform>()->sizeDelta = size;
        Image* image = go->AddComponent<Image>();
        image->color = c;
        return image;
    }
    void Build() {
        // Layout comes first because the triangles take their positions from the laid-out
        // rectangles.
        UiSystem::Of(world).LayoutRootCanvases(world);
        UiGeometry::Build(world, nullptr, vertices, batches);
    }
    // The colour of each quad, in draw order.
    std::vector<Color> QuadColours() const {
        std::vector<Color> out;
        // The first of a quad's six vertices stands for the whole quad; a difference between its
        // corners would go unnoticed.
        for (size_t i = 0; i < vertices.size(); i += 6)
            out.push_back({vertices[i].r, vertices[i].g, vertices[i].b, vertices[i].a});
        return out;
    }
    float MinX(size_t quad) const {
        // Starts beyond any screen coordinate so that the first vertex replaces it. The quad index
        // is not checked, so a test must assert the vertex count first.
        float m = 1e9f;
        for (size_t i = quad * 6; i < quad * 6 + 6; ++i)
            m = std::min(m, vertices[i].x);
        return m;
    }
    float MaxX(size_t quad) const {
        float m = -1e9f;
        for (size_t i = quad * 6; i < quad * 6 + 6; ++i)
            m = std::max(m, vertices[i].x);
        return m;
    }

    World world;
    std::vector<DrawVertex> vertices;
    std::vector<UiBatch> batches;
};

TEST_F(UiGeometryWorld, CanvasesDrawBySortingOrderThenHierarchy) {
    GameObject* high = CanvasAt("High", 10);
    GameObject* low = CanvasAt("Low", -1);
    GameObject* same = CanvasAt("Same", 10);
    ImageIn(high, {1, 0, 0});
    ImageIn(low, {0, 1, 0});
    ImageIn(same, {0, 0, 1});
    // A nested canvas with its own order jumps above everything.
    GameObject* nested = world.CreateGameObject("Popup", &low->transform());
    nested->AddComponent<RectTransform>();
    Canvas* c = nested->AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = 50;
    ImageIn(nested, {1, 1, 0});
    Build();
    // Green has order -1, red and blue tie at 10 and keep the order in which they were created,
    // and yellow has 50 although its parent is the lowest canvas.
    std::vector<Color> expected{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 0}};
    EXPECT_EQ(QuadColours(), expected);
}

TEST_F(UiGeometryWorld, ImagesLandInScreenPixelsAndFilledOnesAreCut) {
    UiSystem::Of(world).SetScreenSize({540, 960}); // half the reference resolution
    GameObject* root = CanvasAt("Canvas", 0);
    Image* plain = ImageIn(root, {1, 1, 1}, {400, 100});
    Image* bar = ImageIn(root, {1, 1, 1}, {400, 100});
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    Image* empty = ImageIn(root, {1, 1, 1}, {400, 100});
    empty->type = Image::Type::Filled;
    empty->fillAmount = 0;
    (void)plain;
    Build();
    ASSERT_EQ(vertices.size(), 12u) << "an empty fill draws nothing";
    // Centred, 400 reference pixels wide = 200 screen pixels.
    EXPECT_NEAR(MinX(0), 170, 1e-3f);
    // The screen's centre is at 540 / 2 = 270, so 200 pixels run from 170 to 370. A quarter of
    // that width is 50, which puts the bar's right edge at 220.
    EXPECT_NEAR(MaxX(0), 370, 1e-3f);
    EXPECT_NEAR(MinX(1), 170, 1e-3f);
    EXPECT_NEAR(MaxX(1), 220, 1e-3f);
    float maxU = 0;
    for (size_t i = 6; i < 12; ++i)
        maxU = std::max(maxU, vertices[i].u);
    EXPECT_NEAR(maxU, 0.25f, 1e-6f) << "the sprite is cut, not squeezed";
}

TEST_F(UiGeometryWorld, GroupsMultiplyAlphaAndHiddenThingsAreLeftOut) {
    GameObject* root = CanvasAt("Canvas", 0);
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* panel = world.CreateGameObject("Panel", &root->transform());
    panel->AddComponent<RectTransform>();
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    ImageIn(panel, {1, 0, 0, 0.8f});
    GameObject* alone = world.CreateGameObject("Alone", &root->transform());
    alone->AddComponent<RectTransform>();
    alone->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    ImageIn(alone, {0, 1, 0, 1});
    // From here to Loose, each image is left out for a different reason: inactive object, disabled
    // component, zero alpha, disabled canvas, no canvas at all.
    ImageIn(root, {0, 0, 1})->gameObject().SetActive(false);
    ImageIn(root, {0, 0, 1})->set_enabled(false);
    ImageIn(root, {0, 0, 1, 0});
    GameObject* off = CanvasAt("Off", 5);
    off->GetComponent<Canvas>()->set_enabled(false);
    ImageIn(off, {1, 1, 1});
    GameObject* noCanvas = world.CreateGameObject("Loose");
    noCanvas->AddComponent<RectTransform>();
    noCanvas->AddComponent<Image>();
    Build();
    std::vector<Color> colours = QuadColours();
    ASSERT_EQ(colours.size(), 2u);
    // The image and both groups multiply: 0.8 * 0.5 * 0.5 = 0.2. Alone ignores the root's 0.5 and
    // keeps 1.
    EXPECT_NEAR(colours[0].a, 0.2f, 1e-6f);
    EXPECT_NEAR(colours[1].a, 1.0f, 1e-6f);
    ASSERT_EQ(batches.size(), 1u) << "untextured quads share one batch";
    // Counted in vertices: two quads of six.
    EXPECT_EQ(batches[0].count, 12);
}

} // namespace
} // namespace hh
