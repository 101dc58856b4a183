#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/CanvasAnim.h"
#include "ui/UIType.h"

// Names a page's type and its show/hide animation; sits beside the page component.
class UIConfig : public hh::Behaviour {
public:
    const char* TypeName() const override { return "UIConfig"; }

    UIType m_type = UIType::None;
    hh::Ref<CanvasAnim> m_anim;

    void GetConfig() {
        if (!m_anim)
            m_anim = GetComponent<CanvasAnim>();
    }
};
