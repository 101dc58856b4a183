/*
 * Fades the overlay in, holds it and fades it out by chaining tweens on unscaled time, with the
 * canvas group blocking input until the last one completes.
 */
#include "ui/UIFade.h"

#include "platform/tween/Tween.h"

void UIFade::Start() {
    m_fadeImg->color = m_fadeColor;
    hh::Tween::Fade(*m_fadeImg, 0.0f, 0.0f).SetUnscaled();
}

void UIFade::SetBlocking(bool block) {
    m_canvansGroup->interactable = block;
    m_canvansGroup->blocksRaycasts = block;
}

void UIFade::OnFadeWithTime(float timeFade) {
    SetBlocking(true);
    // The callbacks run after this call returns, so they test the reference before use.
    hh::Ref<UIFade> self = this;
    hh::Tween::Fade(*m_fadeImg, 1.0f, kFadeSeconds).SetUnscaled().OnComplete([self, timeFade] {
        if (!self || !self->m_fadeImg)
            return;
        hh::Tween::Fade(*self->m_fadeImg, 0.0f, kFadeSeconds)
            .SetUnscaled()
            .SetDelay(timeFade)
            .OnComplete([self] {
                if (self)
                    self->SetBlocking(false);
            });
    });
}
