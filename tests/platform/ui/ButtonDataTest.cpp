// Buttons as data files bind them: actions on other objects' components, clicked by a script.
#include "platform/data/Reflect.h"
#include "platform/input/TouchScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

// Records what the button calls: clicks shows how often an action ran, and last shows which
// argument arrived.
struct Counter : Behaviour {
    int clicks = 0;
    int last = 0;
    void Bump() { ++clicks; }
    void Set(int v) { last = v; }
};

TEST(ButtonData, ScriptedClickRunsTheActionsBoundInData) {
    test::TestWorld tw;
    RegisterUiTypes();
    // The names registered here are the ones the JSON uses, so this has to come before Spawn,
    // which resolves them.
    Reflect<Counter>("Counter").Method("Bump", &Counter::Bump).Method("Set", &Counter::Set);
    tw->AddModule<UiSystem>();
    // The actions refer to "Logic", which lies outside the button's own branch and comes later in
    // the data, so the reference must not depend on creation order.
    GameObject* root =
        tw.Spawn(R"({"name": "UIManager", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
        "children": [{"name": "UIStart", "children": [
            {"name": "ButtonStart", "components": [{"type": "RectTransform", "sizeDelta": [300, 120]}, {"type": "Image"},
                {"type": "Button", "onClick": [{"ref": "Logic", "component": "Counter", "method": "Bump"},
                                               {"ref": "Logic", "component": "Counter", "method": "Set", "arg": 7}]}]}]},
            {"name": "Logic", "components": [{"type": "Counter"}]}]})");
    ASSERT_NE(root, nullptr);
    // Each script line holds a time in seconds, a command and an object path. The second path
    // matches nothing, on purpose.
    auto script = TouchScript::Parse("0.1 click UIManager/UIStart/ButtonStart\n0.2 click UIManager/Nothing");
    ASSERT_TRUE(script);
    tw->AddInputSource(&*script);
    // Runs past both script times, 0.1 and 0.2.
    tw.StepSeconds(0.3);
    Counter* c = root->transform().Find("Logic")->gameObject().GetComponent<Counter>();
    EXPECT_EQ(c->clicks, 1);
    EXPECT_EQ(c->last, 7);
    EXPECT_FALSE(tw.log().Lines().empty()) << "a click on a missing button is reported";
}

} // namespace
} // namespace hh
