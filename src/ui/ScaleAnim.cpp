#include "ui/ScaleAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void ScaleAnim::Start() {
    CanvasAnim::Start();
}

void ScaleAnim::AnimOn() {
    CanvasAnim::AnimOn();
    gameObject().SetActive(true);
    hh::Transform& t = rect().transform();
    t.SetLocalPosition(m_hidePos);
    // Grows from whatever scale it has: a panel caught half shrunk does not start from 0.
    hh::Tween grow = hh::Tween::Scale(t, hh::Vector3::one(), m_duration).SetUnscaled();
    // A curve without keys would hold the scale at 0 for good.
    if (!m_animLine.keys.empty())
        grow.SetEase(m_animLine);
}

void ScaleAnim::AnimOff() {
    CanvasAnim::AnimOff();
    hh::Transform& t = rect().transform();
    t.SetLocalPosition(m_showPos);
    hh::Tween::Scale(t, hh::Vector3::zero(), kShrinkSeconds).SetUnscaled().OnComplete(DeactivatePanel());
}
