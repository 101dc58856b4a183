#pragma once

#include "ui/UIPage.h"

// A page kept for reviving after a loss; it has no behaviour yet.
class UIRevive : public UIPage {
public:
    const char* TypeName() const override { return "UIRevive"; }
};
