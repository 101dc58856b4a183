#pragma once

#include "flow/DSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/UIPage.h"

#include <typeindex>
#include <vector>

class UIPlay;

// Holds the pages (in the order of the manager's children) and the play HUD.
class UIManager : public DSingleton<UIManager> {
public:
    const char* TypeName() const override { return "UIManager"; }

    std::vector<hh::Ref<UIPage>> m_listUIPage;
    hh::Ref<UIPlay> m_uiPlay;

    // The object of the first page whose class is exactly `menuType` (a subclass does not match).
    hh::GameObject* GetMenuObj(std::type_index menuType) const;
    template <class T> T* GetMenu() const {
        hh::GameObject* page = GetMenuObj(typeid(T));
        return page ? page->GetComponent<T>() : nullptr;
    }
};
