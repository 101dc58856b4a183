/*
 * Holds the designer's table of items, reached through the singleton; UserDataManager reads it to
 * list items and to choose the current one.
 */
#pragma once

#include "flow/DSingleton.h"
#include "platform/data/Asset.h"
#include "platform/data/Template.h"
#include "platform/ui/Image.h"
#include "profile/UnlockTypes.h"

#include <vector>

// Designer definition of one item.
struct ItemConfig {
    hh::AssetRef<hh::Sprite> m_ui;         // icon
    hh::AssetRef<hh::Template> m_template; // model
    ItemType m_itemType = ItemType::Brush;
    UnlockType m_unlockType = UnlockType::None;
    int m_moneyUnlock = 0;
    int m_diamondUnlock = 0;
    int m_dayUnlock = 0; // consecutive days needed
    bool m_isCurrent = false;
};

class ItemFactory : public DSingleton<ItemFactory> {
public:
    const char* TypeName() const override { return "ItemFactory"; }
    // The position here is the item id and matches the profile's list by index, so reordering
    // entries shifts saved states.
    std::vector<ItemConfig> m_itemConfigs;
};
