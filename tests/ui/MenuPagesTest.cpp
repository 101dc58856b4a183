/*
 * Presses the complete page's next-level button and the store page's close button on a UIManager
 * tree built from JSON. Click is called on the button component itself, so neither layout nor
 * touch routing takes part. The profile object is spawned first, because the level is read through
 * UserDataManager's singleton. A page needs one frame after it is shown before its button does
 * anything.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "profile/UserDataManager.h"
#include "ui/UIManager.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

using MenuPages = UiFixture;

TEST_F(MenuPages, NextLevelRaisesTheProfileOnEachPressAndStoreCloseGoesBackToTheStartPage) {
    tw.Spawn(R"({"name": "Profile", "components": [{"type": "UserDataManager"}]})");
    // Builds a page with one child called Button. The fields text is pasted into the page
    // component's object after its type, so it must be a list of JSON members without braces or a
    // trailing comma.
    auto page = [](const std::string& name, const std::string& type, const std::string& fields) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "ActiveAnim"}, {"type": "UIConfig", "m_type": ")" +
               type + R"(", "m_anim": {"ref": ")" + name + R"(", "component": "ActiveAnim"}},
            {"type": ")" +
               name + R"(", )" + fields +
               R"(}], "children": [{"name": "Button", "components": [{"type": "RectTransform"},
            {"type": "Button"}]}]})";
    };
    hh::GameObject* root = tw.Spawn(
        R"({"name": "UIManager", "components": [{"type": "UIManager", "m_IsNeedDestroy": true,
        "m_listUIPage": [{"ref": "UIStart", "component": "UIStart"}, {"ref": "UIComplete", "component": "UIComplete"},
                         {"ref": "UIStore", "component": "UIStore"}]}], "children": [)" +
        page("UIStart", "UIStart", R"("m_txtLevel": null)") + ", " +
        page("UIComplete", "UIComplete",
             R"("m_nextLevel": {"ref": "UIComplete/Button", "component": "Button"})") +
        ", " +
        page("UIStore", "UIStore", R"("m_btnClose": {"ref": "UIStore/Button", "component": "Button"})") +
        "]}");
    ASSERT_NE(root, nullptr);
    UIManager* ui = root->GetComponent<UIManager>();
    auto button = [&](const char* name) {
        return tw->FindByPath(std::string("UIManager/") + name + "/Button")->GetComponent<hh::Button>();
    };
    auto shown = [&](const char* name) {
        return tw->FindByPath(std::string("UIManager/") + name)->activeSelf();
    };

    ui->OnEnablePanel(UIType::UIComplete);
    tw.Step(1); // the page registers its action on its first frame
    const int before = UserDataManager::I()->m_userDataSave.m_levelGame;
    // The page stays up between presses, so three presses have to add exactly three levels to the
    // starting value, whatever that is.
    for (int i = 0; i < 3; ++i)
        button("UIComplete")->Click();
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_levelGame, before + 3);
    // Compares the stored profile too, since the one in memory would show the new level even if
    // nothing had been saved.
    EXPECT_EQ(UserDataManager::ReadStored()->m_levelGame, before + 3) << "saved each time";

    ui->OnEnablePanel(UIType::UIStore);
    tw.Step(1);
    EXPECT_FALSE(shown("UIComplete"));
    // The store was opened from the complete page, yet closing it leads to the start page.
    button("UIStore")->Click();
    EXPECT_TRUE(shown("UIStart"));
    EXPECT_FALSE(shown("UIStore"));
}

} // namespace
} // namespace uitest
