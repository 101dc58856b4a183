/*
 * Builds a card for each catalog item that has a list to go in, and handles buying and choosing.
 * InitShop fills the lists once; a card keeps its item's id, and Tap and Refresh look the item up
 * in the catalog again. A tap buys if needed, then chooses what is owned, applies the look and
 * refreshes the cards. Refresh also runs on later enables, and updates the start page's money
 * along with its own.
 */
#include "ui/UIStore.h"

#include "platform/core/GameObject.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/Image.h"
#include "profile/StoreCatalog.h"
#include "profile/StoreLooks.h"
#include "profile/UserDataManager.h"
#include "ui/PageText.h"
#include "ui/UIManager.h"
#include "ui/UIStart.h"

#include <string>

namespace {

// Null when the child or its component is absent, so a card template may leave parts out.
template <class T> T* PartOf(hh::GameObject& card, const char* path) {
    hh::Transform* t = card.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

} // namespace

void UIStore::Start() {
    if (m_btnClose)
        m_btnClose->AddListener([] { UIManager::I()->OnEnablePanel(UIType::UIStart); });
    InitShop();
}

void UIStore::OnEnable() {
    UIPage::OnEnable();
    if (m_txtMessage)
        m_txtMessage->text.clear();
    if (m_built)
        Refresh();
}

// Without a catalog or template m_built stays false, so a later call can still build. Once set, it
// keeps cards from being added twice.
void UIStore::InitShop() {
    const StoreCatalog* catalog = StoreCatalog::I();
    const hh::Template* card = m_itemTemplate.get();
    if (m_built || !catalog || !card)
        return;
    m_built = true;
    for (const StoreItem& item : catalog->m_items) {
        // Anything that is not a colour goes to the floor list.
        hh::RectTransform* list = item.m_kind == StoreKind::Colour ? m_colourList.get() : m_floorList.get();
        if (!list)
            continue;
        hh::GameObject* go = hh::Instantiate(card, &list->transform());
        go->set_name(item.m_id);
        // Alpha is fixed at 1, so the swatch is opaque whatever alpha the item's colour has.
        if (hh::Image* swatch = PartOf<hh::Image>(*go, "Swatch"))
            swatch->color = hh::Color{item.m_color.r, item.m_color.g, item.m_color.b, 1.0f};
        if (hh::Text* name = PartOf<hh::Text>(*go, "Name"))
            name->text = item.m_name;
        if (hh::Button* button = go->GetComponent<hh::Button>())
            button->AddListener([this, id = item.m_id] { Tap(id); });
        m_cards.push_back({item.m_id, go});
    }
    Refresh();
}

void UIStore::Tap(const std::string& id) {
    StoreCatalog* catalog = StoreCatalog::I();
    const StoreItem* item = catalog ? catalog->Find(id) : nullptr;
    if (!item)
        return;
    std::string message;
    // An owned item skips the purchase, so its tap leaves the message empty and clears the last
    // one. Ownership is asked again after this block, so a refused purchase ends without choosing.
    if (!catalog->Owns(*item)) {
        switch (catalog->Purchase(id)) {
        case StoreCatalog::Buy::Bought:
        case StoreCatalog::Buy::Unlocked:
            message = PageText::Format(m_boughtFormat, item->m_name);
            break;
        case StoreCatalog::Buy::TooFewCoins: {
            const UserDataManager* profile = UserDataManager::I();
            const int money = profile ? profile->m_userDataSave.m_money : 0;
            // The message gives what is missing: a price of 500 with 320 coins says 180.
            message = PageText::Format(m_tooFewFormat, item->m_price - money);
            break;
        }
        case StoreCatalog::Buy::StreakTooShort:
            message = PageText::Format(m_streakFormat, item->m_days);
            break;
        default:
            break;
        }
    }
    // What the player owns he wears at once: the thief below shows it.
    if (catalog->Owns(*item) && catalog->Choose(id) && StoreLooks::I)
        StoreLooks::I->Apply();
    if (m_txtMessage)
        m_txtMessage->text = message;
    // All cards are redone, since the item chosen before loses its mark.
    Refresh();
}

void UIStore::Refresh() {
    const StoreCatalog* catalog = StoreCatalog::I();
    const UserDataManager* profile = UserDataManager::I();
    if (m_txtCoins && profile)
        m_txtCoins->text = std::to_string(profile->m_userDataSave.m_money);
    if (UIManager* ui = UIManager::I())
        if (UIStart* start = ui->GetMenu<UIStart>())
            start->RefreshMoney();
    if (!catalog)
        return;
    for (const Card& card : m_cards) {
        const StoreItem* item = catalog->Find(card.id);
        if (!item || !card.root)
            continue;
        const bool owned = catalog->Owns(*item);
        // The choice is asked for by kind, so a colour and a floor can be marked together. The
        // comparison is by address, so both lookups must return entries of the same catalog.
        const bool chosen = catalog->Chosen(item->m_kind) == item;
        if (hh::Transform* mark = card.root->transform().Find("Chosen"))
            mark->gameObject().SetActive(chosen);
        if (hh::Transform* coin = card.root->transform().Find("Coin"))
            coin->gameObject().SetActive(!owned && item->m_unlockType == UnlockType::Money);
        // The first match wins: chosen, owned, day streak, then price. An item not yet owned that
        // unlocks by days shows its days, and its coin stays hidden.
        if (hh::Text* price = PartOf<hh::Text>(*card.root, "Price")) {
            if (chosen)
                price->text = m_chosenText;
            else if (owned)
                price->text = m_ownedText;
            else if (item->m_unlockType == UnlockType::Day)
                price->text = PageText::Format(m_daysFormat, item->m_days);
            else
                price->text = std::to_string(item->m_price);
        }
    }
}
