/*
 * Checks each frame whether the neighbour's current state is a DizzyState. A change restarts the
 * clock, switches the stars and, on waking, straightens the body; during the daze the clock drives
 * both motions.
 */
#include "neighbours/DazedLook.h"

#include "neighbours/DizzyState.h"
#include "neighbours/NeighBors.h"
#include "neighbours/StateMachine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>

void DazedLook::LateUpdate() {
    NeighBors* n = GetComponent<NeighBors>();
    bool dazed =
        n && n->stateMachine &&
        dynamic_cast<GameAssets::Scripts::NeightBors::DizzyState*>(n->stateMachine->currentState.get());
    if (dazed != m_dazed) {
        m_dazed = dazed;
        m_time = 0;
        if (stars)
            stars->SetActive(dazed);
        if (body && !dazed)
            body->SetLocalRotation(hh::Quaternion::identity());
    }
    if (!dazed)
        return;
    m_time += hh::Time::deltaTime();
    // At the default spinSpeed of 240 a full turn takes 1.5 seconds.
    if (stars)
        stars->transform().SetLocalRotation(hh::Quaternion::Euler(0, m_time * spinSpeed, 0));
    if (body)
        body->SetLocalRotation(
            hh::Quaternion::Euler(std::sin(m_time * 5.0f) * 7.0f, 0, std::cos(m_time * 4.0f) * 9.0f));
}
