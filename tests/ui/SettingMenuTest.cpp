/*
 * Checks the fold-out settings menu: first the gap between its entries as a plain function of the
 * screen height, then a whole menu opened and closed by clicks. The fixture spawns a page manager
 * beside the menu, and a click on the main button has to move the entries and toggle the settings
 * page. Tweens advance when the fixture's clock is stepped, so end positions and alphas are read
 * after a step longer than the configured durations.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "ui/SettingMenuHelpers.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

using Helpers::SettingMenuHelpers;

TEST(SettingMenuSpacing, DropsOneNinthOfTheScreenHeightLessThirty) {
    struct Case {
        int height;
        float spacing;
    };
    // The ninth is a whole number: 1920 / 9 gives 213, less 30 is 183, and 1000 / 9 gives 111,
    // less 30 is 81. The sign is negative because the entries go down.
    for (Case c : {Case{1920, -183}, Case{2340, -230}, Case{1000, -81}})
        EXPECT_EQ(SettingMenuHelpers::SpacingForScreen(c.height), (hh::Vector3{0, c.spacing, 0})) << c.height;
}

// A menu of three entries under a canvas, beside a manager with a settings page.
class SettingMenu : public UiFixture {
protected:
    // Returns null if the menu could not be spawned, so the caller must check. B carries its Image
    // on a child, unlike A and C, so the fade has to reach below the entry itself. The one step at
    // the end lets the menu start before a test uses it.
    SettingMenuHelpers* Spawn() {
        tw.Spawn(R"({"name": "UIManager", "components": [{"type": "UIManager", "m_IsNeedDestroy": true,
            "m_listUIPage": [{"ref": "UISetting", "component": "UIShop"}]}],
            "children": [{"name": "UISetting", "active": false, "components": [{"type": "RectTransform"}, {"type": "Canvas"},
              {"type": "ActiveAnim"}, {"type": "UIConfig", "m_type": "UISetting",
               "m_anim": {"ref": "UISetting", "component": "ActiveAnim"}}, {"type": "UIShop"}]}]})");
        hh::GameObject* root =
            tw.Spawn(R"({"name": "Menu", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "SettingMenuHelpers", "items": [{"ref": "A"}, {"ref": "B"}, {"ref": "C"}],
             "mainButton": {"ref": "Main", "component": "Button"}, "offset": [0, 20, 0],
             "expandDuration": 0.2, "collapseDuration": 0.2, "expandFadeDuration": 0.1, "collapseFadeDuration": 0.1,
             "rotationDuration": 0.2, "expandEase": "Linear"}],
          "children": [{"name": "Main", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
                       {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                       {"name": "B", "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
                       {"name": "C", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
        tw.Step(1);
        return root ? root->GetComponent<SettingMenuHelpers>() : nullptr;
    }
    hh::Transform& Item(const char* name) { return tw->FindByPath(std::string("Menu/") + name)->transform(); }
};

TEST_F(SettingMenu, OpensIntoAColumnUnderTheButtonFadesInAndTogglesTheSettingsPage) {
    SettingMenuHelpers* menu = Spawn();
    ASSERT_NE(menu, nullptr);
    hh::Transform& main = tw->FindByPath("Menu/Main")->transform();
    const hh::Vector3 home = main.position();
    // Main is listed first of the four children, so index 3 shows that the menu has moved it to
    // the end.
    EXPECT_EQ(main.GetSiblingIndex(), 3) << "drawn over the entries";
    EXPECT_EQ(menu->spacing, (hh::Vector3{0, -183, 0}));
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(Item(name).position(), home) << name;

    main.GetComponent<hh::Button>()->Click();
    EXPECT_TRUE(tw->FindByPath("UIManager/UISetting")->activeSelf());
    hh::Image* icon = tw->FindByPath("Menu/B/Icon")->GetComponent<hh::Image>();
    EXPECT_EQ(icon->color.a, 0.0f) << "the fade starts from nothing";
    tw.StepSeconds(0.25);
    // Entry i lies i + 1 spacings of -183 below the button, and the offset of 20 lowers the first
    // one alone: -183 - 20 = -203, then -366 and -549.
    const float drops[] = {-203, -366, -549};
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(hh::Vector3::Distance(Item(names[i]).position(), home + hh::Vector3{0, drops[i], 0}), 1e-3f)
            << names[i];
    EXPECT_EQ(icon->color.a, 1.0f);
    EXPECT_NEAR(main.eulerAngles().z, 180.0f, 1e-2f);

    main.GetComponent<hh::Button>()->Click();
    EXPECT_FALSE(tw->FindByPath("UIManager/UISetting")->activeSelf());
    tw.StepSeconds(0.25);
    EXPECT_LT(hh::Vector3::Distance(Item("C").position(), home), 1e-3f);
    EXPECT_EQ(icon->color.a, 0.0f);
}

} // namespace
} // namespace uitest
