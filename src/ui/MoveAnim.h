#pragma once

#include "ui/CanvasAnim.h"

// Slides the panel between m_hidePos and m_showPos in 0.1 s.
class MoveAnim : public CanvasAnim {
public:
    const char* TypeName() const override { return "MoveAnim"; }

    static constexpr float kSlideSeconds = 0.1f;

    void Start() override;
    void AnimOn() override;
    void AnimOff() override;
};
