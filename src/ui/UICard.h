#pragma once

#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIPage.h"

#include <string>
#include <vector>

// One hazard a first-time card names. `m_kind` is what marks it in a level: "ElectricGun",
// "SecurityCamera", "DoorController", "Destructor", or "Drum" (the tag).
struct CardEntry {
    std::string m_id; // kept in the progress once seen
    std::string m_kind;
    hh::AssetRef<hh::Sprite> m_icon;
    std::string m_line;
};

// A small card over the top of the start page naming a hazard the player meets for the first
// time, once per profile. It sits over the sky, away from the thief, and goes on the first touch.
// Shown with its own animation, not through OnEnablePanel, so the start page stays.
class UICard : public UIPage {
public:
    const char* TypeName() const override { return "UICard"; }

    hh::Ref<hh::Image> m_icon;
    hh::Ref<hh::Text> m_text;
    std::vector<CardEntry> m_cards; // in the order they are offered

    // Shows the card of the first hazard in the level the player has not seen yet, and counts it
    // seen. False when there is none.
    bool ShowFirstNew();
    void Update() override;
    const std::string& shown() const { return m_shown; }

    static bool LevelHas(const std::string& kind);

private:
    std::string m_shown;
};
