#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIPage.h"

#include <vector>

// The start page: the level number, the start and settings buttons and two hints. The player's
// first touch in Preparing hides its drag-to-move hint and the page.
class UIStart : public UIPage {
public:
    const char* TypeName() const override { return "UIStart"; }

    hh::Ref<hh::Text> m_moneyText; // the profile's money
    hh::Ref<hh::Button> m_btnStart;
    hh::Ref<hh::Button> m_btnSetting; // toggles the settings page
    hh::Ref<hh::Button> m_btn_Store, m_btnHome, m_btnColor;
    hh::Ref<hh::Text> m_txtLevel;
    hh::Ref<hh::GameObject> m_dragtomove;
    hh::Ref<hh::GameObject> m_taptoplay;
    // Put away by the start action with the hints' swap (the menu, the start button itself), so
    // that until the first touch the drag hint shows alone beside the play HUD.
    std::vector<hh::Ref<hh::GameObject>> m_hideOnStart;
    // true: the Store and Colour buttons open the store page, Home the level map.
    bool m_extrasOpenPages = false;
    // The level's own hint (LevelInfo); left as the scene has it when the level gives none.
    hh::Ref<hh::Text> m_txtHint;

    void Start() override;
    // What the start button does: tutorial hidden, Preparing, HUD in, hints swapped, the page's
    // menu put away.
    void OnStartClicked();
    // Shows the profile's money now (after a purchase or a reward).
    void RefreshMoney();
    // After the daily reward (or when none is due): the money, then a first-time card if any.
    void OnWelcomeDone();
};
