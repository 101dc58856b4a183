#pragma once

#include "platform/core/Component.h"
#include "ui/UIType.h"

// Names a page's type; sits beside the page component.
class UIConfig : public hh::Behaviour {
public:
    const char* TypeName() const override { return "UIConfig"; }
    UIType m_type = UIType::None;
};
