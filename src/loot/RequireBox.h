#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One entry of the requirement panel: a furniture icon and how many are still missing.
class RequireBox : public hh::Behaviour {
public:
    const char* TypeName() const override { return "RequireBox"; }

    hh::Ref<hh::Text> txtName; // shows the count
    hh::Ref<hh::Image> icon;

    const hh::Sprite* Icon() const { return m_icon; }
    void SetIcon(const hh::Sprite* sprite) { m_icon = sprite; }
    int Amount() const { return m_amount; }
    void SetAmount(int amount) { m_amount = amount; }

    void DisplayUI(int amount, const hh::Sprite* _icon);
    // Shows the stored count; the argument is not read.
    void UpdateUI(int amount);

private:
    const hh::Sprite* m_icon = nullptr;
    int m_amount = 0;
};
