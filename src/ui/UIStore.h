#pragma once

#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/data/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIPage.h"

#include <string>
#include <vector>

struct StoreItem;

// The store page: its close button goes back to the start page. With its contents set in data it
// lists the store's thief colours and home floor styles (StoreCatalog), one card each made from
// `m_itemTemplate`; a tap wears an owned item, or buys or unlocks it. The page covers only the
// top of the screen, so the thief and his home below are the preview.
class UIStore : public UIPage {
public:
    const char* TypeName() const override { return "UIStore"; }

    hh::Ref<hh::Button> m_btnClose;

    // The item cards' parents, one per kind; none: the page lists nothing.
    hh::Ref<hh::RectTransform> m_colourList;
    hh::Ref<hh::RectTransform> m_floorList;
    // An item card: "Swatch" (Image), "Name" and "Price" (Text), "Chosen" (shown on the one in
    // use), "Coin" (shown when it sells for coins); the root carries the Button.
    hh::AssetRef<hh::Template> m_itemTemplate;
    hh::Ref<hh::Text> m_txtCoins;   // the player's coins
    hh::Ref<hh::Text> m_txtMessage; // what the last tap did
    std::string m_ownedText = "Owned";
    std::string m_chosenText = "In use";
    std::string m_daysFormat = "{0} days in a row";
    std::string m_tooFewFormat = "{0} more coins needed";
    std::string m_streakFormat = "Play {0} days in a row to unlock";
    std::string m_boughtFormat = "{0} is yours!";

    void Start() override;
    void OnEnable() override;
    void InitShop();
    // What a tap on the card of item `id` does.
    void Tap(const std::string& id);

private:
    void Refresh();
    struct Card {
        std::string id;
        hh::Ref<hh::GameObject> root;
    };
    std::vector<Card> m_cards;
    bool m_built = false;
};
