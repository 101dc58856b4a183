/*
 * Builds a UIManager scene from inline JSON, drives it through its public calls and checks which
 * objects end up active. Time matters to the page checks: ActiveAnim pages are checked straight
 * after a call, while the MoveAnim settings page counts as shown until the world has been stepped
 * past its slide. The later tests turn to the alert marker, compared with the camera's own
 * projection, and to the HUD's progress bar and joystick.
 */
#include "ui/UIManager.h"

#include "flow/GameManager.h"
#include "flow/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderCameraTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIComplete.h"
#include "ui/UIPlay.h"
#include "ui/UISetting.h"
#include "ui/UIStart.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

// A manager with a start page (ActiveAnim), a settings page (MoveAnim, so hides take 0.1 s)
// and a complete page, the HUD, a combat canvas and a pool whose template 2 is the marker.
class Manager : public UiFixture {
protected:
    // The marker test spawns a CapsuleCollider and a Camera from JSON, so physics and camera types
    // are registered on top of those the base constructor adds.
    Manager() {
        hh::RegisterPhysicsTypes();
        hh::RegisterRenderCameraTypes();
    }
    // Spawns the profile and the pool before the UI hierarchy, then returns the manager, or null
    // when the root could not be built. `mode` is pasted into the JSON unescaped as m_UIMode. Refs
    // are paths from the spawned root, not from the component holding them, which is why the start
    // page names its own label "UIStart/Level".
    UIManager* Spawn(const std::string& mode) {
        tw.Spawn(R"({"name": "Profile", "components": [{"type": "UserDataManager"}]})");
        tw.Spawn(R"({"name": "Pool", "components": [{"type": "UPooling",
            "templates": [null, null, {"prefab": "ui/alert-marker"}]}]})");
        // Builds the JSON of one page. The name doubles as the ref path to the page's animation,
        // so a page must be a direct child of the root. `extra` must hold a component because a
        // comma is written before it; `children` may stay empty and gives an empty array.
        auto page = [](const std::string& name, const std::string& type, const std::string& anim,
                       const std::string& extra, const std::string& children = "") {
            return R"({"name": ")" + name +
                   R"(", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                {"type": "UIConfig", "m_type": ")" +
                   type + R"(", "m_anim": {"ref": ")" + name + R"(", "component": ")" + anim + R"("}},
                {"type": ")" +
                   anim + R"(", "m_hidePos": [0, -100, 0]}, )" + extra + "], \"children\": [" + children +
                   "]}";
        };
        hh::GameObject* root = tw.Spawn(
            R"({"name": "UIManager", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "UIManager", "m_IsNeedDestroy": true, "m_UIMode": ")" +
            mode + R"(",
             "m_listUIPage": [{"ref": "UIStart", "component": "UIStart"}, {"ref": "UISetting", "component": "UISetting"},
                              {"ref": "UIComplete", "component": "UIComplete"}],
             "m_uiPlay": {"ref": "UIPlay", "component": "UIPlay"},
             "combatCanvas": {"ref": "Combat", "component": "Canvas"}}],
            "children": [)" +
            page("UIStart", "UIStart", "ActiveAnim",
                 R"({"type": "UIStart", "m_txtLevel": {"ref": "UIStart/Level", "component": "Text"},
                     "m_btnSetting": {"ref": "UIStart/Setting", "component": "Button"}})",
                 R"({"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                    {"name": "Setting", "components": [{"type": "RectTransform"}, {"type": "Button"}]})") +
            ", " + page("UISetting", "UISetting", "MoveAnim", R"({"type": "UISetting"})") + ", " +
            page("UIComplete", "UIComplete", "ActiveAnim", R"({"type": "UIComplete"})") + R"(,
              {"name": "UIPlay", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "ActiveAnim"},
                {"type": "UIPlay", "m_anim": {"ref": "UIPlay", "component": "ActiveAnim"},
                 "progressFill": {"ref": "UIPlay/Bar", "component": "Image"}}],
               "children": [{"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "fillAmount": 0}]}]},
              {"name": "Combat", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]})");
        if (!root)
            return nullptr;
        return root->GetComponent<UIManager>();
    }
    // Reads the page's own active flag, so a page that is still sliding out counts as shown. The
    // page must exist, as the lookup is dereferenced directly.
    bool Shown(const char* page) { return tw->FindByPath(std::string("UIManager/") + page)->activeSelf(); }
};

// The JSON sets no active flag on the pages or the HUD and no step is taken, so this is the choice
// the manager makes while it is being spawned.
TEST_F(Manager, StartModeShowsTheStartPageAndHidesTheHud) {
    ASSERT_NE(Spawn("Start"), nullptr);
    EXPECT_TRUE(Shown("UIStart"));
    EXPECT_FALSE(Shown("UISetting"));
    EXPECT_FALSE(Shown("UIPlay"));
}

TEST_F(Manager, OnEnablePanelTogglesAPageAndAShowArrivingDuringAHideIsUndone) {
    UIManager* ui = Spawn("Start");
    ASSERT_NE(ui, nullptr);
    ui->OnEnablePanel(UIType::UIStart); // already on screen: hidden
    EXPECT_FALSE(Shown("UIStart"));
    ui->OnEnablePanel(UIType::UIStart);
    EXPECT_TRUE(Shown("UIStart"));

    // Showing one page also hides the page that was up; the start page uses ActiveAnim and is gone
    // without a step.
    ui->OnEnablePanel(UIType::UISetting);
    EXPECT_TRUE(Shown("UISetting"));
    EXPECT_FALSE(Shown("UIStart"));
    ui->OnEnablePanel(UIType::UISetting); // the hide slides for 0.1 s
    tw.StepSeconds(0.05);
    EXPECT_TRUE(Shown("UISetting"));
    // This call comes 0.05 s into the 0.1 s hide. Had it been taken as a show, the page would
    // still be active 0.1 s later, at 0.15 s after the first call.
    ui->OnEnablePanel(UIType::UISetting); // still active: this too is a hide
    tw.StepSeconds(0.1);
    EXPECT_FALSE(Shown("UISetting"));
    ui->OnEnablePanel(UIType::UISetting); // after the hide ended it shows again
    EXPECT_TRUE(Shown("UISetting"));

    ui->OnEnablePanel(UIType::UIloading); // no page of that type: everything hides
    // The settings page is sliding out again, so the wait has to exceed its 0.1 s before all three
    // pages can be expected to be off.
    tw.StepSeconds(0.15);
    for (const char* page : {"UIStart", "UISetting", "UIComplete"})
        EXPECT_FALSE(Shown(page)) << page;

    ui->OnEnablePanel(UIType::UIComplete);
    ui->HideAllUIs();
    EXPECT_FALSE(Shown("UIComplete"));
}

TEST_F(Manager, GetMenuMatchesTheExactClassOnly) {
    UIManager* ui = Spawn("Start");
    EXPECT_NE(ui->GetMenu<UIStart>(), nullptr);
    EXPECT_NE(ui->GetMenu<UIComplete>(), nullptr) << "found while its page is hidden";
    // Asking for UIPage guards against a lookup that also matches through a base class. The typeid
    // form below returns the page's object rather than its component.
    EXPECT_EQ(ui->GetMenu<UIPage>(), nullptr);
    EXPECT_EQ(ui->GetMenuObj(typeid(UISetting)), tw->FindByPath("UIManager/UISetting"));
}

TEST_F(Manager, StartPageShowsTheLevelAndItsSettingsButtonToggles) {
    tw.Spawn(R"({"name": "Loader", "components": [{"type": "LevelLoader", "m_IsNeedDestroy": true}]})");
    // Set before the UI is spawned, so the start page finds level 12 whenever it reads it during
    // start-up.
    LevelLoader::Instance->levelPlaying = 12;
    UIManager* ui = Spawn("Start");
    tw.Step(1);
    EXPECT_EQ(tw->FindByPath("UIManager/UIStart/Level")->GetComponent<hh::Text>()->text, "12");
    hh::Button* settings = tw->FindByPath("UIManager/UIStart/Setting")->GetComponent<hh::Button>();
    // The JSON gives this button no onClick, so the page has to attach the action itself through
    // m_btnSetting. The first click shows at once; the second starts the slide and needs the wait.
    settings->Click();
    EXPECT_TRUE(Shown("UISetting"));
    settings->Click();
    tw.StepSeconds(0.15);
    EXPECT_FALSE(Shown("UISetting"));
    (void)ui;
}

TEST_F(Manager, AlertMarkerSitsAtTheScreenPointOneAndAQuarterAboveTheCapsule) {
    UIManager* ui = Spawn("Start");
    hh::GameObject* cam = tw.Spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 18, -12],
        "rotation": [55, 0, 0], "components": [{"type": "Camera"}]})");
    auto neighbour = [&](const char* name, float x) {
        hh::GameObject* n = tw.Spawn(std::string(R"({"name": ")") + name + R"(", "position": [)" +
                                     std::to_string(x) + R"(, 0, 4],
            "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 2, "center": [0, 1, 0]}]})");
        return &n->transform();
    };
    hh::Transform* a = neighbour("A", 0);
    hh::Transform* b = neighbour("B", 3);
    hh::Camera* camera = cam->GetComponent<hh::Camera>();

    ui->DestroyAlertPlayer(); // none yet: nothing happens
    ui->CreateAlertPlayer(a);
    hh::GameObject* first = ui->alertMarker();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &tw->FindByPath("UIManager/Combat")->transform());
    tw.Step(1);
    // The capsule is centred at y = 1 with height 2, so its top is at 2, and 1.25 more gives the
    // 3.25 projected here.
    const hh::Vector3 expected = camera->WorldToScreenPoint({0, 3.25f, 4});
    EXPECT_LT(hh::Vector3::Distance(first->transform().position(), expected), 1e-3f);

    ui->CreateAlertPlayer(b); // the first marker is left behind, frozen
    // Moved so that a marker still following A would leave the point stored in `expected`.
    a->SetPosition({-2, 0, 4});
    tw.Step(1);
    EXPECT_LT(hh::Vector3::Distance(first->transform().position(), expected), 1e-3f);
    hh::GameObject* second = ui->alertMarker();
    EXPECT_LT(
        hh::Vector3::Distance(second->transform().position(), camera->WorldToScreenPoint({3, 3.25f, 4})),
        1e-3f);

    // The manager drops its pointer at once, but the object is checked for being inactive only
    // after further steps. The first marker stays active because only the current one is given
    // back.
    ui->DestroyAlertPlayer();
    EXPECT_EQ(ui->alertMarker(), nullptr);
    tw.Step(2);
    EXPECT_FALSE(second->activeSelf()) << "given back to the pool";
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(Manager, HudBarEasesNinetyFivePercentInASecondAndJumpsOnLongFrames) {
    Spawn("None");
    EXPECT_TRUE(Shown("UIPlay")) << "no page at start-up: the HUD shows";
    EXPECT_FALSE(Shown("UIStart"));
    UIPlay* hud = tw->FindByPath("UIManager/UIPlay")->GetComponent<UIPlay>();
    hh::Image* bar = hud->progressFill.get();
    hud->SetProgressBar(1);
    // Each frame closes 3 x dt of the remaining gap, so 240 frames leave (1 - 3/240)^240, about
    // 0.049, and the bar stands near 0.951. Short frames keep this close to the continuous 1 -
    // e^-3.
    tw.StepSeconds(1.0, 1.0f / 240.0f);
    EXPECT_NEAR(bar->fillAmount, 0.95f, 0.01f);

    // Only the fill is reset; the target of 1 set above still holds, so a single long frame must
    // cover the whole way.
    bar->fillAmount = 0;
    tw.Step(1, 0.5f); // t = 0.5 x 3, clamped to 1
    EXPECT_EQ(bar->fillAmount, 1.0f);

    hh::GameObject* ring = tw->CreateGameObject("Ring");
    hh::GameObject* knob = tw->CreateGameObject("Knob");
    hud->borderJoyStick = ring;
    hud->circleJoyStick = knob;
    hud->ActivateJoyStick({100, 200, 0});
    // The direction has length 1 (0.36 + 0.64), so the distance measured below is the knob's
    // offset for a unit direction: 20 from the centre of the stick.
    hud->UpdateJoyStick({100, 200, 0}, {0.6f, 0.8f, 0});
    EXPECT_NEAR(hh::Vector3::Distance(knob->transform().position(), {100, 200, 0}), 20.0f, 1e-4f);
    hud->DeActivateJoyStick();
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_FALSE(knob->activeSelf());
}

} // namespace
} // namespace uitest
