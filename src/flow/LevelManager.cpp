/*
 * Finds a level template by its id and confirms that its root carries the expected component type.
 * The list searched is either the manager's own or the factory's, and ListLevel makes that choice
 * on each call.
 */
#include "flow/LevelManager.h"

#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

#include <string>

void LevelManager::GetlevelFatory() {
    m_listLevel.clear();
    m_sharesFactoryList = true;
}

const std::vector<LevelConfig>& LevelManager::ListLevel() const {
    if (m_sharesFactoryList && m_levelFactory)
        return m_levelFactory->m_listLevel;
    return m_listLevel;
}

const hh::Template* LevelManager::GetMenuObj(int id, std::type_index menuType) const {
    const std::vector<LevelConfig>& list = ListLevel();
    if (id < 0 || id >= static_cast<int>(list.size())) {
        Debug::Log("LevelManager: no level with id " + std::to_string(id));
        return nullptr;
    }
    const hh::Template* level = list[static_cast<size_t>(id)].m_levelObject.get();
    if (!level || level->nodes.empty())
        return nullptr;
    // The first behaviour decides alone. Other components before it are skipped, and later
    // behaviours are not looked at. The type must be equal: a class derived from menuType does not
    // match.
    for (const hh::ComponentSpec& spec : level->nodes[0].components) {
        if (!spec.type || !spec.type->prototype ||
            !dynamic_cast<const hh::Behaviour*>(spec.type->prototype.get()))
            continue;
        return spec.type->type == menuType ? level : nullptr;
    }
    return nullptr;
}
