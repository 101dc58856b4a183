/*
 * Slides the panel by tweening its anchored position. A hide first snaps the panel to m_showPos,
 * so it starts from there even if a show was still under way.
 */
#include "ui/MoveAnim.h"

#include "platform/tween/Tween.h"

void MoveAnim::Start() {
    CanvasAnim::Start();
    if (!m_panelRect)
        m_panelRect = GetComponent<hh::RectTransform>();
}

void MoveAnim::AnimOn() {
    CanvasAnim::AnimOn();
    hh::Tween::AnchorPos(rect(), {m_showPos.x, m_showPos.y}, kSlideSeconds).SetUnscaled();
}

void MoveAnim::AnimOff() {
    CanvasAnim::AnimOff();
    rect().transform().SetLocalPosition(m_showPos);
    hh::Tween::AnchorPos(rect(), {m_hidePos.x, m_hidePos.y}, kSlideSeconds)
        .SetUnscaled()
        .OnComplete(DeactivatePanel());
}
