#include "ui/UIPlay.h"

#include "platform/core/Time.h"

void UIPlay::HandleBar() {
    if (!progressFill)
        return;
    const float f = progressFill->fillAmount;
    if (f == _currentFill)
        return;
    const float t = hh::Mathf::Clamp01(hh::Time::deltaTime() * lerpSpeed);
    progressFill->fillAmount = hh::Mathf::Clamp01(hh::Mathf::LerpUnclamped(f, _currentFill, t));
}
