#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIPage.h"

// The store page; only its close button does something: back to the start page.
class UIStore : public UIPage {
public:
    const char* TypeName() const override { return "UIStore"; }

    hh::Ref<hh::Button> m_btnClose;

    void Start() override;
    void InitShop() {}
};
