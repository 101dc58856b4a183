#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIPage.h"

// The game-over page: try again reloads the active scene, which builds the same level.
class UIGameOver : public UIPage {
public:
    const char* TypeName() const override { return "UIGameOver"; }

    hh::Ref<hh::Button> btn_try_again;

    void Start() override;
};
