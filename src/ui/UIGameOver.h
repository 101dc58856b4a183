#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIPage.h"

#include <string>

// The game-over page: says what caught the thief; try again reloads the active scene, which
// builds the same level.
class UIGameOver : public UIPage {
public:
    const char* TypeName() const override { return "UIGameOver"; }

    hh::Ref<hh::Button> btn_try_again;
    hh::Ref<hh::Text> m_txtReason;
    std::string m_caughtByFormat = "{0} caught you with the loot"; // "{0}": the neighbour's name
    std::string m_caughtText = "A neighbour caught you with the loot";
    std::string m_cameraText = "A security camera saw you";

    void OnEnable() override;
    void Start() override;
};
