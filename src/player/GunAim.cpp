/*
 * Each late update checks that the thief has an unfired gun with both shoot points set, and that
 * play is preparing or running. The result switches mark and line together; only then is StunBeam
 * asked about the shot and the line placed and coloured.
 */
#include "player/GunAim.h"

#include "flow/GameManager.h"
#include "neighbours/StunBeam.h"
#include "player/ElectricGun.h"
#include "player/MainChar.h"

void GunAim::Start() {
    Show(false);
}

void GunAim::LateUpdate() {
    const MainChar* thief = MainChar::Instance.get();
    const ElectricGun* gun = thief ? thief->m_electricGun.get() : nullptr;
    const bool held = gun && !thief->m_isShotting && !gun->IsShoot() && gun->shootPointStart &&
                      gun->shootPointEnd && GameManager::I &&
                      (GameManager::I->IsGamePlaying() || GameManager::I->IsGamePreparing());
    Show(held);
    if (!held)
        return;
    const hh::Vector3 a = gun->shootPointStart->position();
    const hh::Vector3 n = (gun->shootPointEnd->position() - a).normalized();
    _onTarget = StunBeam::WouldHit(a, n);
    if (!m_line)
        return;
    // The shot's line, laid on the ground under it.
    const float y = thief->transform().position().y + m_lift;
    const hh::Vector3 from{a.x, y, a.z};
    // Flattening shortens a tilted direction, so it is normalised again: (0.6, -0.8, 0) becomes
    // (1, 0, 0), and the line keeps its full kReach.
    const hh::Vector3 flat = hh::Vector3{n.x, 0.0f, n.z}.normalized() * StunBeam::kReach;
    if (m_line->positionCount() < 2)
        m_line->set_positionCount(2);
    m_line->SetPosition(0, from);
    m_line->SetPosition(1, from + flat);
    m_line->startColor = m_line->endColor = _onTarget ? m_hitColor : m_clearColor;
}

void GunAim::Show(bool shown) {
    // With the gun gone, onTarget() must not keep its last answer.
    if (!shown)
        _onTarget = false;
    if (m_line && m_line->enabled() != shown)
        m_line->set_enabled(shown);
    if (m_mark && m_mark->activeSelf() != shown)
        m_mark->SetActive(shown);
}
