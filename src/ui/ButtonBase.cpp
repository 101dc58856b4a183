/*
 * Adds each button to the UI manager's list at start, if a manager exists.
 */
#include "ui/ButtonBase.h"

#include "ui/UIManager.h"

void ButtonBase::Start() {
    if (UIManager* ui = UIManager::I())
        ui->m_buttonBase.push_back(this);
}
