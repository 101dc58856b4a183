#pragma once

#include "platform/tween/AnimationCurve.h"
#include "ui/CanvasAnim.h"

// Grows the panel to full size along m_animLine over m_duration; shrinks it away in 0.02 s.
class ScaleAnim : public CanvasAnim {
public:
    const char* TypeName() const override { return "ScaleAnim"; }

    static constexpr float kShrinkSeconds = 0.02f;

    hh::AnimationCurve m_animLine; // ease of the show; without keys the default ease

    void Start() override;
    void AnimOn() override;
    void AnimOff() override;
};
