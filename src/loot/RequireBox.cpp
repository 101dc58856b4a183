/*
 * Stores one entry's count and icon, and copies them into the text and image widgets that are set.
 */
#include "loot/RequireBox.h"

#include <string>

void RequireBox::DisplayUI(int amount, const hh::Sprite* _icon) {
    SetIcon(_icon);
    SetAmount(amount);
    if (txtName)
        txtName->text = std::to_string(amount);
    if (icon)
        icon->sprite.asset = m_icon;
}

void RequireBox::UpdateUI(int /*amount*/) {
    if (txtName)
        txtName->text = std::to_string(m_amount);
}
