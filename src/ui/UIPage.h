#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/UIConfig.h"

// Base of every page the UI manager shows.
class UIPage : public hh::Behaviour {
public:
    const char* TypeName() const override { return "UIPage"; }

    hh::Ref<UIConfig> m_uiConfig;

    void OnEnable() override { GetConfig(); }
    void GetConfig() {
        if (!m_uiConfig)
            m_uiConfig = GetComponent<UIConfig>();
    }
};
