// References the pages' code relies on are refused at load when missing, and a reference lost
// at run time crashes nothing.
#include "flow/GameSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "support/ShippedDataCopy.h"
#include "ui/SettingMenuHelpers.h"
#include "ui/UiFixture.h"

#include <filesystem>

namespace uitest {
namespace {

class RequiredReferences : public UiFixture {};

TEST_F(RequiredReferences, MissingNullOrPicturelessReferencesAreRefusedWithTheirPointer) {
    // The one %s takes the fields under test, so the template can hold no other bare percent sign.
    // Bare has no Image on it or below it and so serves as the entry without a picture.
    const char* menu = R"({"name": "Menu", "components": [{"type": "SettingMenuHelpers", %s}],
        "children": [{"name": "Main", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
                     {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                     {"name": "Bare", "components": [{"type": "RectTransform"}]}]})";
    const char* button = R"("mainButton": {"ref": "Main", "component": "Button"})";
    // Puts the fields into the template. The buffer holds 4095 characters and a terminator;
    // anything longer would be cut off and no longer parse as JSON.
    auto with = [&](const std::string& fields) {
        std::vector<char> out(4096);
        std::snprintf(out.data(), out.size(), menu, fields.c_str());
        return std::string(out.data());
    };
    struct Case {
        std::string json;
        const char* error;
    };
    // Each case has a single defect and expects a single error, whose pointer names the component,
    // the field and, for a list, the index counted from 0: Bare is the second item, hence items/1.
    const Case cases[] = {
        {with(std::string(R"("items": [{"ref": "A"}, {"ref": "Bare"}], )") + button),
         "/components/0/items/1: object \"Bare\" has no Image on it or below it: the game relies on one"},
        {with(std::string(R"("items": [null], )") + button), "/components/0/items/0: must not be null"},
        {with(R"("items": [{"ref": "A"}])"),
         "/components/0/mainButton: is required: SettingMenuHelpers cannot work without \"mainButton\""},
        {with(R"("items": [{"ref": "A"}], "mainButton": null)"),
         "/components/0/mainButton: must not be null"},
        {R"({"name": "UIAwake", "components": [{"type": "UIAwake", "m_loaddingBar": {"ref": "Bar", "component": "Image"}}],
            "children": [{"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})",
         "/components/0/m_loadingText: is required: UIAwake cannot work without \"m_loadingText\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = tw.Errors(c.json);
        ASSERT_EQ(errors.size(), 1u) << c.json << "\n" << ::testing::PrintToString(errors);
        // A search rather than an exact match, so the message may carry more text around the
        // expected part.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    // The same template with all its fields in order gives no errors, so the refusals above come
    // from the fields and not from the template.
    EXPECT_TRUE(tw.Errors(with(std::string(R"("items": [{"ref": "A"}], )") + button)).empty());
}

// The shipped scene with the loading page's caption taken out is refused by the whole check.
TEST_F(RequiredReferences, TheShippedSceneWithoutTheLoadingCaptionFailsTheAssetCheck) {
    namespace fs = std::filesystem;
    GameSetup::RegisterAllTypes();
    hh::test::ShippedDataCopy copy(fs::path(env.dir) / "assets");
    // Looked up in the scene instead of written out, so the check does not depend on where the
    // component stands.
    const std::string pointer = copy.ComponentPointer("UIAwake");
    ASSERT_FALSE(pointer.empty());
    copy.scene[hh::Json::json_pointer(pointer)].erase("m_loadingText");
    copy.SaveScene();
    const std::vector<std::string> errors = copy.CheckErrors();
    // One error and no more: taking the caption out must not upset another reference.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "scenes/Play.scene.json: " + pointer +
                             "/m_loadingText: is required: UIAwake cannot work without \"m_loadingText\"");
}

TEST_F(RequiredReferences, AMenuEntryGoneAtRunTimeIsSkipped) {
    tw.Spawn(R"({"name": "UIManager", "components": [{"type": "UIManager", "m_IsNeedDestroy": true}]})");
    hh::GameObject* root =
        tw.Spawn(R"({"name": "Menu", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "SettingMenuHelpers", "items": [{"ref": "A"}, {"ref": "B"}], "mainButton": {"ref": "Main", "component": "Button"},
         "expandDuration": 0.1}],
      "children": [{"name": "Main", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
                   {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                   {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
    ASSERT_NE(root, nullptr);
    // Lets the menu start with both entries in place, so that A goes missing while in use and not
    // at load.
    tw.Step(1);
    hh::GameObject* a = tw->FindByPath("Menu/A");
    tw->DestroyImmediate(a);
    // B's place while the menu is closed, taken before the click so that a later difference shows
    // the menu opening. The 0.2 s stepped then is twice expandDuration.
    const hh::Vector3 home = tw->FindByPath("Menu/B")->transform().position();
    tw->FindByPath("Menu/Main")->GetComponent<hh::Button>()->Click();
    tw.StepSeconds(0.2);
    EXPECT_NE(tw->FindByPath("Menu/B")->transform().position(), home) << "the entry left still opens";
}

} // namespace
} // namespace uitest
