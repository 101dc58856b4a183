/*
 * Fades the fill image after the base step; a finished hide deactivates the panel unless it was
 * shown again.
 */
#include "ui/FillColorAnim.h"

#include "platform/tween/Tween.h"

void FillColorAnim::AnimOn() {
    CanvasAnim::AnimOn();
    hh::Tween::Fade(*m_fillPanel, 1.0f, 0.0f).SetUnscaled();
}

void FillColorAnim::AnimOff() {
    CanvasAnim::AnimOff();
    hh::Tween::Fade(*m_fillPanel, kHiddenAlpha, kFadeSeconds).SetUnscaled().OnComplete(DeactivatePanel());
}
