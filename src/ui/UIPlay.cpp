/*
 * Eases the progress bar towards the target set by SetProgressBar, and shows, places and hides the
 * two joystick parts on request.
 */
#include "ui/UIPlay.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void UIPlay::OnEnable() {
    if (m_anim)
        m_anim->AnimOn();
}

void UIPlay::HandleBar() {
    if (!progressFill)
        return;
    const float f = progressFill->fillAmount;
    if (f == _currentFill)
        return;
    // At lerpSpeed 3 a 0.02 s frame covers 0.06 of the gap, so 0.5 heading for 1 becomes 0.53. The
    // clamp keeps a long frame from overshooting.
    const float t = hh::Mathf::Clamp01(hh::Time::deltaTime() * lerpSpeed);
    progressFill->fillAmount = hh::Mathf::Clamp01(hh::Mathf::LerpUnclamped(f, _currentFill, t));
}

void UIPlay::ActivateJoyStick(hh::Vector3 _Pos) {
    for (hh::GameObject* part : {borderJoyStick.get(), circleJoyStick.get()})
        if (part) {
            part->SetActive(true);
            part->transform().SetPosition(_Pos);
        }
}

void UIPlay::UpdateJoyStick(hh::Vector3 _pos, hh::Vector3 _direction) {
    // The offset is in the panel's units; positions are on screen, where the panel is scaled.
    const float scale = transform().lossyScale().x;
    // With a unit direction, an offset of 20 and a scale of 2, the knob sits 40 screen units from
    // `_pos`.
    if (circleJoyStick)
        circleJoyStick->transform().SetPosition(_pos + _direction * (offsetJoyStick * scale));
}

void UIPlay::DeActivateJoyStick() {
    for (hh::GameObject* part : {borderJoyStick.get(), circleJoyStick.get()})
        if (part)
            part->SetActive(false);
}
