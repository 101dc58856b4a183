#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

// A full-screen overlay that fades in, holds and fades out, swallowing touches meanwhile.
class UIFade : public hh::Behaviour {
public:
    const char* TypeName() const override { return "UIFade"; }

    static constexpr float kFadeSeconds = 0.3f;

    hh::Color m_fadeColor = hh::Color::black();
    hh::Ref<hh::Image> m_fadeImg;
    hh::Ref<hh::CanvasGroup> m_canvansGroup;

    void Start() override;
    // Lasts 0.6 s plus `timeFade`.
    void OnFadeWithTime(float timeFade);

private:
    void SetBlocking(bool block);
};
