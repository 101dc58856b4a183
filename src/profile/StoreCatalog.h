#pragma once

#include "flow/DSingleton.h"
#include "platform/core/Math.h"
#include "profile/UnlockTypes.h"

#include <string>
#include <vector>

enum class StoreKind : int32_t { Colour = 0, Floor = 1 };

// One thing the store sells: a colour for the thief's clothes or a style for the home floor.
struct StoreItem {
    std::string m_id; // kept in the progress once owned or chosen
    StoreKind m_kind = StoreKind::Colour;
    std::string m_name;
    hh::Color m_color = hh::Color::white();     // alpha 0: the game's own look
    UnlockType m_unlockType = UnlockType::None; // None (free), Money or Day
    int m_price = 0;                            // coins, for Money
    int m_days = 0;                             // days in a row at best, for Day
};

// The store's stock and its rules: what is owned, what a purchase costs, what is worn.
class StoreCatalog : public DSingleton<StoreCatalog> {
public:
    const char* TypeName() const override { return "StoreCatalog"; }

    std::vector<StoreItem> m_items;

    enum class Buy { Bought, Unlocked, AlreadyOwned, TooFewCoins, StreakTooShort, NoSuchItem };

    const StoreItem* Find(const std::string& id) const;
    bool Owns(const StoreItem& item) const;
    // Money: pays the price when the coins suffice, else nothing changes. Day: owned once the best
    // streak is long enough. A free item is always owned.
    Buy Purchase(const std::string& id);
    // Only an owned item can be chosen; false otherwise.
    bool Choose(const std::string& id);
    // The item of `kind` in use; null for the game's own look.
    const StoreItem* Chosen(StoreKind kind) const;
    // The profile's best run of consecutive days, counted in days (the first day is 1).
    static int BestStreakDays();
};
