// Where layout groups, content fitters, the canvas scaler and safe-area anchors put things.
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

// A rectangle on screen, in pixels.
Rect OnScreen(const RectTransform& rt) {
    // Only two opposite corners are mapped, so the size comes out in scaled screen pixels but
    // holds only while the element is not rotated; a quarter turn would swap the sides and give
    // one of them a minus sign.
    Rect r = rt.rect();
    Vector3 a = rt.transform().TransformPoint({r.x, r.y, 0});
    Vector3 b = rt.transform().TransformPoint({r.max().x, r.max().y, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Each test spawns a tree in its own fresh world, runs a layout pass and reads rectangles back in
// screen pixels. Nothing here ticks the world, so positions are settled only after Run.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        tw->AddModule<UiSystem>();
    }
    // Both strings are pasted into the JSON as they stand: components must bring the panel's own
    // RectTransform along with the group under test, and childSize is the text of a two-number
    // array. The children are made in the order that Child counts them.
    GameObject* Panel(const std::string& components, int children,
                      const std::string& childSize = "[100, 50]") {
        std::string kids;
        // The comma goes before every entry except the first, since JSON allows none after the
        // last; with zero children the array stays empty.
        for (int i = 0; i < children; ++i)
            kids += std::string(i ? "," : "") + R"({"name": "E)" + std::to_string(i) +
                    R"(", "components": [{"type": "RectTransform", "sizeDelta": )" + childSize + "}]}";
        GameObject* root =
            tw.Spawn(R"({"name": "Root", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
            "children": [{"name": "Panel", "components": [)" +
                     components + R"(], "children": [)" + kids + "]}]}");
        EXPECT_NE(root, nullptr);
        return root ? &root->transform().Find("Panel")->gameObject() : nullptr;
    }
    Rect Child(GameObject* panel, int i) {
        return OnScreen(*panel->transform().GetChild(i)->GetComponent<RectTransform>());
    }
    void Run() { UiSystem::Of(tw.world()).Layout(tw.world()); }

    test::TestWorld tw;
};

TEST_F(Layout, HorizontalRowCentredWithPaddingAndSpacing) {
    GameObject* panel = Panel(R"({"type": "RectTransform", "sizeDelta": [600, 200]},
        {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
         "padding": {"left": 40}})",
                              3);
    Run();
    // Panel 600 wide centred on a 1080 screen: x from 240; padded inner from 280, 560 wide;
    // the row is 340 wide, centred in it at 280 + 110.
    Rect a = Child(panel, 0), b = Child(panel, 1), c = Child(panel, 2);
    // The row needs 3 x 100 + 2 x 20 = 340, which leaves 220 of the inner 560, so 110 goes to each
    // side.
    EXPECT_FLOAT_EQ(a.x, 390);
    EXPECT_FLOAT_EQ(b.x, a.max().x + 20);
    EXPECT_FLOAT_EQ(c.x, b.max().x + 20);
    EXPECT_FLOAT_EQ(a.center().y, 960);
    EXPECT_FLOAT_EQ(a.width, 100);
}

TEST_F(Layout, VerticalColumnFromTheTopAlignedRight) {
    GameObject* panel = Panel(R"({"type": "RectTransform", "sizeDelta": [400, 400]},
        {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperRight",
         "padding": {"top": 5, "right": 15}})",
                              2);
    Run();
    // Panel from (340, 760) to (740, 1160).
    Rect a = Child(panel, 0), b = Child(panel, 1);
    // Screen y grows upwards, so top padding is taken off the panel's upper edge: 1160 - 5. The
    // second entry hangs below the first, with its top at 1155 - 50 - 10 = 1095.
    EXPECT_FLOAT_EQ(a.max().y, 1155);
    EXPECT_FLOAT_EQ(a.max().x, 725);
    EXPECT_FLOAT_EQ(b.max().y, a.y - 10);
}

TEST_F(Layout, ContentSizeFitterGrowsTheRowAndInactiveChildrenTakeNoRoom) {
    GameObject* panel = Panel(R"({"type": "RectTransform", "sizeDelta": [10, 10]},
        {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
         "padding": {"left": 5, "right": 5, "top": 8, "bottom": 8}},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"})",
                              4);
    Run();
    RectTransform* rt = panel->GetComponent<RectTransform>();
    // The fitter replaces the 10 x 10 from the JSON: 400 for the entries, 30 for the gaps and 10
    // for padding make 440. Heights are not added up in a row, so one entry plus 16 gives 66.
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 4 * 100 + 3 * 10 + 10);
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, 50 + 16);
    // No two entries overlap, and all lie inside the panel.
    Rect p = OnScreen(*rt);
    for (int i = 0; i < 4; ++i) {
        Rect c = Child(panel, i);
        EXPECT_GE(c.x, p.x);
        EXPECT_LE(c.max().x, p.max().x + 1e-3f);
        if (i > 0) {
            EXPECT_GE(c.x, Child(panel, i - 1).max().x);
        }
    }
    // GetChild still counts inactive children, so index 2 below means the same entry as before; it
    // now follows entry 0 directly.
    panel->transform().GetChild(1)->gameObject().SetActive(false);
    Run();
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 3 * 100 + 2 * 10 + 10);
    EXPECT_FLOAT_EQ(Child(panel, 2).x, Child(panel, 0).max().x + 10);
    // With every entry gone the panel takes no room at all, padding included.
    for (int i = 0; i < 4; ++i)
        panel->transform().GetChild(i)->gameObject().SetActive(false);
    Run();
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 0);
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, 0);
}

TEST_F(Layout, GridFillsRowsThenWrapsAndSizesItsCells) {
    GameObject* panel = Panel(R"({"type": "RectTransform", "sizeDelta": [330, 400]},
        {"type": "GridLayoutGroup", "cellSize": [100, 80], "spacing": [15, 5]})",
                              5, "[30, 30]");
    Run();
    // Three 100-wide cells with 15 between fit 330 exactly; the fourth starts a new row.
    Rect a = Child(panel, 0), c = Child(panel, 2), d = Child(panel, 3);
    EXPECT_FLOAT_EQ(a.width, 100);
    EXPECT_FLOAT_EQ(a.height, 80);
    // Two steps of 100 + 15. Rows then go downwards, so the fourth cell starts 5 below the first
    // one's lower edge.
    EXPECT_FLOAT_EQ(c.x, a.x + 230);
    EXPECT_FLOAT_EQ(d.x, a.x);
    EXPECT_FLOAT_EQ(d.max().y, a.y - 5);
    EXPECT_FLOAT_EQ(a.max().y, 960 + 200); // upper-left by default
    auto* grid = panel->GetComponent<GridLayoutGroup>();
    // No layout pass follows: Columns and PreferredSize work from the current fields, so the
    // change shows at once. One row for five entries means five columns, and the preferred width
    // of 560 is not held to the panel's 330.
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    EXPECT_EQ(grid->Columns(5), 5);
    EXPECT_FLOAT_EQ(grid->PreferredSize().x, 5 * 100 + 4 * 15);
}

// The row starts at 0 x 0 and gets its size from its fitter. If the column placed its entries
// first, Below would be set as though the row had no height and would overlap it, so sizes must be
// settled from the inside out.
TEST_F(Layout, ANestedRowIsSizedBeforeTheColumnAroundItPlacesIt) {
    GameObject* root =
        tw.Spawn(R"({"name": "Root", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": "Column", "components": [{"type": "RectTransform", "sizeDelta": [800, 800]},
            {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter"}],
          "children": [
            {"name": "Row", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                {"type": "HorizontalLayoutGroup"}, {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"}],
             "children": [{"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [120, 60]}]},
                          {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [120, 60]}]}]},
            {"name": "Below", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}]}]}]})");
    ASSERT_NE(root, nullptr);
    Run();
    Rect row = OnScreen(*root->transform().Find("Column/Row")->GetComponent<RectTransform>());
    Rect below = OnScreen(*root->transform().Find("Column/Below")->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(row.width, 240);
    EXPECT_FLOAT_EQ(row.center().x, 540);
    EXPECT_FLOAT_EQ(below.max().y, row.y - 10);
}

struct ScreenCase {
    float w, h;
};

class CanvasScaler : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScaler, ExpandKeepsTheWholeReferenceLayoutOnScreenAndUnstretched) {
    test::TestWorld tw;
    RegisterUiTypes();
    UiSystem& ui = tw->AddModule<UiSystem>();
    const ScreenCase& s = GetParam();
    ui.SetScreenSize({s.w, s.h});
    GameObject* root = tw.Spawn(R"({"name": "Root", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "screenMatchMode": "Expand"}],
        "children": [{"name": "Top", "components": [{"type": "RectTransform", "sizeDelta": [1080, 100],
            "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}]},
          {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [480, 160],
            "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 200]}]}]})");
    ASSERT_NE(root, nullptr);
    ui.Layout(tw.world());
    // The smaller ratio wins so that neither direction overflows: 1920x1080 gives min(1.78,
    // 0.5625) = 0.5625, and 1440x3200 gives min(1.33, 1.67) = 1.33, where the spare height makes
    // the canvas 2400 units tall instead of 1920.
    float scale = std::min(s.w / 1080, s.h / 1920);
    Rect top = OnScreen(*root->transform().Find("Top")->GetComponent<RectTransform>());
    Rect button = OnScreen(*root->transform().Find("Button")->GetComponent<RectTransform>());
    // With anchor and pivot both at the top, the bar must touch the real screen edge, even where
    // the reference layout leaves height to spare.
    EXPECT_NEAR(top.max().y, s.h, 0.01f);
    EXPECT_GE(top.x, -0.01f);
    EXPECT_LE(top.max().x, s.w + 0.01f);
    EXPECT_NEAR(button.y, 200 * scale, 0.01f);
    // 480 / 160 = 3 holds only if both axes got the same scale.
    EXPECT_NEAR(button.width / button.height, 3.0f, 1e-3f);
    EXPECT_NEAR(button.width, 480 * scale, 0.01f);
}

// The cases cover the reference shape at half and full size, a narrower portrait shape and two
// landscape ones, so each of the two ratios gets to be the smaller one.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaler,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920},
                                           ScreenCase{1440, 3200}, ScreenCase{1920, 1080},
                                           ScreenCase{960, 540}));

TEST(SafeArea, AnchorsMarkedSafeStayClearOfTheNotchAndOthersDoNot) {
    test::TestWorld tw;
    RegisterUiTypes();
    UiSystem& ui = tw->AddModule<UiSystem>();
    ui.SetScreenSize({1080, 2400});
    // The rectangle is x, y, width and height from the bottom-left, so it spans 60 to 2280. At
    // 1080x2400 the scale is min(1, 1.25) = 1, and canvas units equal pixels.
    ui.SetSafeArea({0, 60, 1080, 2400 - 60 - 120}); // a notch of 120 px on top, 60 below
    GameObject* root = tw.Spawn(R"({"name": "Root", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "screenMatchMode": "Expand"}],
        "children": [{"name": "Page", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
          "children": [
            {"name": "Safe", "components": [{"type": "RectTransform", "sizeDelta": [200, 100], "safeArea": true,
              "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}]},
            {"name": "Edge", "components": [{"type": "RectTransform", "sizeDelta": [200, 100],
              "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}]},
            {"name": "Bottom", "components": [{"type": "RectTransform", "sizeDelta": [200, 100], "safeArea": true,
              "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0]}]}]}]})");
    ASSERT_NE(root, nullptr);
    ui.Layout(tw.world());
    auto at = [&](const char* path) {
        return OnScreen(*root->transform().Find(path)->GetComponent<RectTransform>());
    };
    // Page is not marked and fills the whole screen. Safe and Edge have the same parent, anchors
    // and size and differ only in the flag: 2280 against 2400.
    EXPECT_NEAR(at("Page/Safe").max().y, 2400 - 120, 0.01f);
    EXPECT_NEAR(at("Page/Edge").max().y, 2400, 0.01f);
    EXPECT_NEAR(at("Page/Bottom").y, 60, 0.01f);
    // A safe area reported beyond the screen is cut to it.
    ui.SetSafeArea({-50, -50, 5000, 5000});
    // The left and right ends, -50 and 4950, are cut to 0 and 1080. This shows without another
    // layout pass, and through the static Screen call as well as through ui.
    EXPECT_FLOAT_EQ(Screen::safeArea().width, 1080);
    EXPECT_FLOAT_EQ(ui.safeArea().height, 2400);
}

} // namespace
} // namespace hh
