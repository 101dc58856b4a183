/*
 * Casts a segment and acts on the first collider alone, so a wall before a neighbour stops the
 * shot.
 */
#include "neighbours/StunBeam.h"

#include "neighbours/DizzyState.h"
#include "neighbours/NeighBors.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/services/Haptics.h"

bool StunBeam::Fire(hh::Vector3 start, hh::Vector3 direction, float* hitDistance) {
    hh::RaycastHit hit;
    // Normalizing makes the reach independent of the direction's length: (0, 0, 3) still ends 10
    // units away.
    if (!hh::Physics::Linecast(start, start + direction.normalized() * kReach, hit) || !hit.collider)
        return false;
    if (hitDistance)
        *hitDistance = hit.distance;
    if (!hit.collider->CompareTag("Neighbor"))
        return false;
    Debug::Log("Detect Neighbor");
    // The success pulse ignores the player's vibration switch.
    hh::Haptics::Play(hh::HapticPulse::Success);
    // Looked up after the log line and pulse, so a tagged object without the component gives both
    // yet returns false.
    NeighBors* n = hit.collider->gameObject().GetComponent<NeighBors>();
    if (!n)
        return false;
    n->ChangeState(std::make_unique<GameAssets::Scripts::NeightBors::DizzyState>());
    return true;
}

// Checks the tag only, not the component.
bool StunBeam::WouldHit(hh::Vector3 start, hh::Vector3 direction) {
    hh::RaycastHit hit;
    return hh::Physics::Linecast(start, start + direction.normalized() * kReach, hit) && hit.collider &&
           hit.collider->CompareTag("Neighbor");
}
