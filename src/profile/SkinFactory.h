/*
 * Declares the designer's theme table as a list on a component, each entry pairing a template with
 * its unlock terms; unlike ItemFactory, the class is a plain Behaviour, not a singleton.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Asset.h"
#include "platform/data/Template.h"
#include "profile/UnlockTypes.h"

#include <vector>

// Designer definition of one theme.
struct SkinConfig {
    UnlockType m_unlockType = UnlockType::None;
    hh::AssetRef<hh::Template> m_template;
    int m_moneyUnlock = 0;
    int m_diamondUnlock = 0;
    int m_dayUnlock = 0;
    bool m_isCurrent = false;
};

// Theme definitions; nothing reads them yet.
class SkinFactory : public hh::Behaviour {
public:
    const char* TypeName() const override { return "SkinFactory"; }
    std::vector<SkinConfig> m_listSkin;
};
