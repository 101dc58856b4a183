#pragma once

#include "flow/GameTestEnv.h"
#include "platform/tween/RegisterTweenTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "support/TestWorld.h"
#include "ui/RegisterPageTypes.h"

#include <gtest/gtest.h>
#include <string>

namespace uitest {

// A headless world with the UI and tween types and the game's pages registered.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        hh::RegisterUiTypes();
        hh::RegisterTweenTypes();
        RegisterPageTypes();
    }

    // A root canvas with one panel named "Panel" carrying `anim` (a component JSON object)
    // and any further components in `extra`.
    hh::GameObject* SpawnPanel(const std::string& anim, const std::string& extra = "", bool active = true) {
        hh::GameObject* root = tw.Spawn(R"({"name": "Canvas", "components": [{"type": "RectTransform"},
            {"type": "Canvas"}], "children": [{"name": "Panel", "active": )" +
                                        std::string(active ? "true" : "false") + R"(, "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "Image"}, )" +
                                        anim + extra + "]}]}");
        return root ? &root->transform().Find("Panel")->gameObject() : nullptr;
    }

    template <class T> static T* Get(hh::GameObject* go) { return go ? go->GetComponent<T>() : nullptr; }

    hh::test::GameTestEnv env;
    hh::test::TestWorld tw;
};

} // namespace uitest
