/*
 * Applies the store's rules to the stock in m_items. Purchase makes an item owned, and Choose then
 * puts it in use. The catalog keeps no player state of its own: coins and streak come from
 * UserDataManager, owned and chosen ids from PlayerProgress.
 */
#include "profile/StoreCatalog.h"

#include "profile/PlayerProgress.h"
#include "profile/UserDataManager.h"

// The result points into m_items, so it is valid only until that vector changes.
const StoreItem* StoreCatalog::Find(const std::string& id) const {
    for (const StoreItem& item : m_items)
        if (item.m_id == id)
            return &item;
    return nullptr;
}

int StoreCatalog::BestStreakDays() {
    const UserDataManager* profile = UserDataManager::I();
    // The profile counts a streak from 0 on its first day.
    return profile ? profile->m_userDataSave.m_dayLoginConsecutive + 1 : 0;
}

bool StoreCatalog::Owns(const StoreItem& item) const {
    if (item.m_unlockType == UnlockType::None)
        return true;
    const PlayerProgress* progress = PlayerProgress::I();
    return progress && progress->Owns(item.m_id);
}

StoreCatalog::Buy StoreCatalog::Purchase(const std::string& id) {
    const StoreItem* item = Find(id);
    PlayerProgress* progress = PlayerProgress::I();
    UserDataManager* profile = UserDataManager::I();
    if (!item || !progress || !profile)
        return Buy::NoSuchItem;
    // Tested before the price, so buying an owned item again costs nothing.
    if (Owns(*item))
        return Buy::AlreadyOwned;
    switch (item->m_unlockType) {
    case UnlockType::Money:
        if (profile->m_userDataSave.m_money < item->m_price)
            return Buy::TooFewCoins;
        // AddMoney does not check the balance, so the test above has to come first.
        profile->AddMoney(-item->m_price);
        progress->Own(item->m_id);
        return Buy::Bought;
    case UnlockType::Day:
        if (BestStreakDays() < item->m_days)
            return Buy::StreakTooShort;
        progress->Own(item->m_id);
        return Buy::Unlocked;
    default:
        // Diamonds and ads are not sold here.
        return Buy::NoSuchItem;
    }
}

bool StoreCatalog::Choose(const std::string& id) {
    const StoreItem* item = Find(id);
    PlayerProgress* progress = PlayerProgress::I();
    if (!item || !progress || !Owns(*item))
        return false;
    if (item->m_kind == StoreKind::Colour)
        progress->ChooseColour(item->m_id);
    else
        progress->ChooseFloor(item->m_id);
    return true;
}

const StoreItem* StoreCatalog::Chosen(StoreKind kind) const {
    const PlayerProgress* progress = PlayerProgress::I();
    if (!progress)
        return nullptr;
    const std::string& id =
        kind == StoreKind::Colour ? progress->m_progress.m_colour : progress->m_progress.m_floor;
    // The stored id is checked again at each call: one that is unknown, of the other kind or not
    // owned counts as nothing chosen.
    const StoreItem* item = id.empty() ? nullptr : Find(id);
    return item && item->m_kind == kind && Owns(*item) ? item : nullptr;
}
