#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/UIPage.h"

// The start page. The player's first touch in Preparing hides its drag-to-move hint and the page.
class UIStart : public UIPage {
public:
    const char* TypeName() const override { return "UIStart"; }

    hh::Ref<hh::GameObject> m_dragtomove;
};
