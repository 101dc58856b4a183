#include "ui/UIManager.h"

hh::GameObject* UIManager::GetMenuObj(std::type_index menuType) const {
    for (const hh::Ref<UIPage>& page : m_listUIPage)
        if (page && std::type_index(typeid(*page)) == menuType)
            return &page->gameObject();
    return nullptr;
}
