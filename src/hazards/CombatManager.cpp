/*
 * Shows a progress bar above an object: CreateProgressBar empties it and sets the flag that Update
 * waits for before filling it frame by frame.
 */
#include "hazards/CombatManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace GameAssets::Scripts::Common::UIScripts::Base {

void CombatManager::CreateProgressBar(hh::Transform* parent) {
    if (!parent || !m_uiProgressBar || !m_progressBar)
        return;
    m_uiProgressBar->SetActive(true);
    m_uiProgressBar->transform().SetPosition(parent->position() + hh::Vector3{0, 1, 0});
    _isProgressBar = true;
    m_progressBar->fillAmount = 0;
}

void CombatManager::Update() {
    if (!_isProgressBar || !m_progressBar)
        return;
    const float f = m_progressBar->fillAmount;
    // The negated test also sends a NaN fill to 1.
    if (!(f <= 0.98f)) {
        m_progressBar->fillAmount = 1;
        return;
    }
    const float dt = hh::Time::deltaTime();
    // With lerpSpeed 5 and dt 0.02 this adds 0.002 * 0.1 = 0.0002.
    m_progressBar->fillAmount = hh::Mathf::Lerp(f, f + dt / 10, hh::Mathf::Clamp01(lerpSpeed * dt));
}

} // namespace GameAssets::Scripts::Common::UIScripts::Base
