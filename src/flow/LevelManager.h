#pragma once

#include "flow/DSingleton.h"
#include "flow/LevelConfig.h"
#include "flow/LevelFactory.h"
#include "platform/core/Ref.h"

#include <typeindex>
#include <typeinfo>
#include <vector>

// Level templates by id. Templates are data, not live objects, so the lookups hand back the
// template whose root carries the asked-for component type.
class LevelManager : public DSingleton<LevelManager> {
public:
    const char* TypeName() const override { return "LevelManager"; }

    hh::Ref<LevelFactory> m_levelFactory;
    std::vector<LevelConfig> m_listLevel;

    // Empties the own list and from then on reads the factory's list instead (they share it).
    void GetlevelFatory();
    // Entry `id` (from 0) when the first behaviour on its template's root is exactly
    // `menuType`; null otherwise, and for an id outside the list (logged).
    const hh::Template* GetMenuObj(int id, std::type_index menuType) const;
    template <class T> const hh::Template* GetLevelByID(int id) const { return GetMenuObj(id, typeid(T)); }

    const std::vector<LevelConfig>& ListLevel() const;

private:
    bool m_sharesFactoryList = false;
};
