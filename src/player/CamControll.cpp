/*
 * Takes the player as target in Start, then in LateUpdate, after the frame's Updates, starts a
 * movement towards his position plus the offset.
 */
#include "player/CamControll.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "player/MainChar.h"

void CamControll::Awake() {
    if (!I)
        I = this;
}

void CamControll::OnDestroy() {
    // The end of a second camera must not clear the first one's entry.
    if (I.get() == this)
        I = nullptr;
}

void CamControll::Start() {
    if (!MainChar::Instance) {
        Debug::Log("CamControll: the scene has no player to follow");
        return;
    }
    m_target = &MainChar::Instance->transform();
    // With the camera at (0, 12, -8) and the player at (0, 0, 2) the offset becomes (0, 12, -10).
    if (m_originOffset == hh::Vector3::zero())
        m_originOffset = transform().position() - m_target->position();
}

void CamControll::LateUpdate() {
    GameManager* gm = GameManager::I.get();
    if (gm && (gm->IsGamePlaying() || gm->IsGamePreparing()))
        GotoOffset();
}

void CamControll::GotoOffset() {
    if (!m_target)
        return;
    hh::Tween::Move(transform(), m_target->position() + m_originOffset, m_smoothSpeed);
}

void CamControll::EnableConfetti() {
    if (!confettiFx) {
        Debug::Log("CamControll: no confetti effect is set");
        return;
    }
    confettiFx->gameObject().SetActive(true);
    confettiFx->Play();
}
