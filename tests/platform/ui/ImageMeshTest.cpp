// What each kind of image draws: the covered area and the sprite part, and that the kind and
// fill can be set from data.
#include "platform/ui/ImageMesh.h"

#include "platform/data/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiTypes.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hh {
namespace {

const Rect kRect{-100, -50, 200, 100};

float Area(const std::vector<UiPoint>& t) {
    float a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector2 p = t[i].pos, q = t[i + 1].pos, r = t[i + 2].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

bool Covers(const std::vector<UiPoint>& t, Vector2 point) {
    auto side = [](Vector2 a, Vector2 b, Vector2 p) {
        return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    };
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        float d1 = side(t[i].pos, t[i + 1].pos, point), d2 = side(t[i + 1].pos, t[i + 2].pos, point),
              d3 = side(t[i + 2].pos, t[i].pos, point);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos))
            return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float fill;
    Vector2 inside;  // a point the fill covers
    Vector2 outside; // a point it leaves empty
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, CoversItsShareFromItsOrigin) {
    const FillCase& c = GetParam();
    Image image;
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.fill;
    std::vector<UiPoint> t;
    BuildImageMesh(image, kRect, t);
    // Radial fills sweep by angle; these cases stop at a corner or an edge midpoint, where the
    // swept angle and the covered area agree.
    EXPECT_NEAR(Area(t), 200 * 100 * c.fill, 1.0f);
    EXPECT_TRUE(Covers(t, c.inside));
    EXPECT_FALSE(Covers(t, c.outside));
    for (const UiPoint& p : t) {
        // The sprite is sampled where the point lies, so a fill shows the picture uncut.
        EXPECT_NEAR(p.uv.x, (p.pos.x - kRect.x) / kRect.width, 1e-4f);
        EXPECT_NEAR(p.uv.y, (p.pos.y - kRect.y) / kRect.height, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ImageFill,
    ::testing::Values(
        FillCase{"LeftQuarter", Image::FillMethod::Horizontal, 0, true, 0.25f, {-90, 0}, {-40, 0}},
        FillCase{"RightQuarter", Image::FillMethod::Horizontal, 1, true, 0.25f, {90, 0}, {40, 0}},
        FillCase{"BottomHalf", Image::FillMethod::Vertical, 0, true, 0.5f, {0, -40}, {0, 10}},
        FillCase{"TopThird", Image::FillMethod::Vertical, 1, true, 0.3f, {0, 45}, {0, 0}},
        // From the top, a quarter clockwise is the upper-right quadrant.
        FillCase{
            "RadialTopQuarterClockwise", Image::FillMethod::Radial360, 2, true, 0.25f, {50, 25}, {-50, 25}},
        FillCase{"RadialTopQuarterAnticlockwise",
                 Image::FillMethod::Radial360,
                 2,
                 false,
                 0.25f,
                 {-50, 25},
                 {50, 25}},
        // From the bottom, three quarters clockwise leaves the lower-right quadrant empty.
        FillCase{
            "RadialBottomThreeQuarters", Image::FillMethod::Radial360, 0, true, 0.75f, {50, 25}, {50, -25}},
        FillCase{"RadialLeftEighth", Image::FillMethod::Radial360, 3, true, 0.125f, {-95, 10}, {-95, -10}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ImageMesh, EmptyFillAndEmptyRectangleDrawNothingAFullFillIsTheWholeRectangle) {
    Image image;
    image.type = Image::Type::Filled;
    std::vector<UiPoint> t;
    for (Image::FillMethod m :
         {Image::FillMethod::Horizontal, Image::FillMethod::Vertical, Image::FillMethod::Radial360}) {
        image.fillMethod = m;
        image.fillAmount = 0;
        BuildImageMesh(image, kRect, t);
        EXPECT_TRUE(t.empty());
        image.fillAmount = 1.5f; // out of range counts as full
        BuildImageMesh(image, kRect, t);
        EXPECT_NEAR(Area(t), 20000, 1.0f);
    }
    image.type = Image::Type::Simple;
    BuildImageMesh(image, {0, 0, 0, 50}, t);
    EXPECT_TRUE(t.empty());
}

TEST(ImageMesh, SlicedKeepsItsCornersAndStretchesTheMiddle) {
    Sprite sprite;
    sprite.width = 64;
    sprite.height = 64;
    Image image;
    image.type = Image::Type::Sliced;
    image.sprite.asset = &sprite;
    image.border = {16, 16, 16, 16};
    std::vector<UiPoint> t;
    BuildImageMesh(image, kRect, t);
    ASSERT_EQ(t.size(), 9u * 6u);
    EXPECT_NEAR(Area(t), 20000, 1.0f);
    // The lower-left corner piece: 16 units square, sampling the sprite's first quarter.
    Vector2 maxPos{-1e9f, -1e9f}, maxUv{-1, -1};
    for (size_t i = 0; i < 6; ++i) {
        maxPos = {std::max(maxPos.x, t[i].pos.x), std::max(maxPos.y, t[i].pos.y)};
        maxUv = {std::max(maxUv.x, t[i].uv.x), std::max(maxUv.y, t[i].uv.y)};
    }
    EXPECT_FLOAT_EQ(maxPos.x, -84);
    EXPECT_FLOAT_EQ(maxPos.y, -34);
    EXPECT_FLOAT_EQ(maxUv.x, 0.25f);
    EXPECT_FLOAT_EQ(maxUv.y, 0.25f);

    // Narrower than its two edges: they share the width instead of crossing over.
    image.border = {40, 40, 0, 0};
    BuildImageMesh(image, {0, 0, 60, 100}, t);
    EXPECT_NEAR(Area(t), 6000, 1.0f);
    for (const UiPoint& p : t)
        EXPECT_LE(p.pos.x, 60.0f);
}

TEST(ImageMesh, KindAndFillAreSetFromData) {
    test::TestWorld tw;
    RegisterUiTypes();
    GameObject* go = tw.Spawn(R"({"name": "Bar", "components": [{"type": "RectTransform"},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
         "fillClockwise": false, "fillAmount": 0.4, "border": {"left": 3, "top": 4}}]})");
    ASSERT_NE(go, nullptr);
    Image* image = go->GetComponent<Image>();
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FALSE(image->fillClockwise);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(image->border.left, 3);
    EXPECT_FLOAT_EQ(image->border.top, 4);
    std::vector<std::string> errors =
        tw.Errors(R"({"name": "Bar", "components": [{"type": "Image", "imageType": "Filed"}]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/components/0/imageType: unknown ImageType"), std::string::npos) << errors[0];
}

} // namespace
} // namespace hh
