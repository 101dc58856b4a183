#pragma once

#include "ui/UIPage.h"

// A page kept for the shop; it has no behaviour yet.
class UIShop : public UIPage {
public:
    const char* TypeName() const override { return "UIShop"; }
};
