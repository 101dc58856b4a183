#include "player/FieldOfViewBase.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <cmath>

void FieldOfViewBase::Start() {
    // Room for a crowded reach from the start: the lists do not grow the first time the scan
    // meets more colliders than ever before, in the middle of play.
    m_overlapScratch.reserve(kScanReserve);
    m_passing.reserve(kScanReserve);
    m_visibleTargets.reserve(kScanReserve);
    StartCoroutine(FindTargetsWithDelay(0.0f));
}

hh::Routine FieldOfViewBase::FindTargetsWithDelay(float delay) {
    for (;;) {
        co_await hh::WaitForSeconds{delay};
        FindVisibleTargets();
    }
}

void FieldOfViewBase::FindVisibleTargets() {
    m_visibleTargets.clear();
    for (hh::Collider* c : PassingColliders())
        m_visibleTargets.push_back(&c->transform());
}

const std::vector<hh::Collider*>& FieldOfViewBase::PassingColliders() {
    const hh::Vector3 origin = transform().position();
    const hh::Vector3 forward = transform().forward();
    std::vector<hh::Collider*>& passing = m_passing;
    passing.clear();
    hh::Physics::OverlapSphere(origin, m_viewRadius, m_overlapScratch, ~0);
    for (hh::Collider* c : m_overlapScratch) {
        const hh::Vector3 toTarget = c->transform().position() - origin;
        m_dirToTarget = toTarget.normalized();
        // A zero direction counts as straight ahead.
        if (!(hh::Vector3::Angle(forward, m_dirToTarget) < m_viewAngle * 0.5f))
            continue;
        if (hh::Physics::Raycast(origin, m_dirToTarget, toTarget.magnitude(), kBlockingMask))
            continue;
        passing.push_back(c);
    }
    return passing;
}

hh::Vector3 FieldOfViewBase::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal)
        angleInDegrees += transform().eulerAngles().y;
    const float a = angleInDegrees * 0.017453292f;
    return {std::sin(a), 0.0f, std::cos(a)};
}
