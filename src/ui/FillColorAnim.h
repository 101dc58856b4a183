#pragma once

#include "platform/ui/Image.h"
#include "ui/CanvasAnim.h"

// Fades an image of the panel: fully opaque at once on a show, down to 0.3 in 0.5 s on a hide.
class FillColorAnim : public CanvasAnim {
public:
    const char* TypeName() const override { return "FillColorAnim"; }

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHiddenAlpha = 0.3f;

    hh::Ref<hh::Image> m_fillPanel;

    void AnimOn() override;
    void AnimOff() override;
};
