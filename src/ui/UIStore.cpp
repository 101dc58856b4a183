/*
 * Makes the store's close button ask the UI manager for UIStart.
 */
#include "ui/UIStore.h"

#include "ui/UIManager.h"

void UIStore::Start() {
    if (m_btnClose)
        m_btnClose->AddListener([] { UIManager::I()->OnEnablePanel(UIType::UIStart); });
}
