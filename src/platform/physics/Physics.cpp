/*
 * Forwards static queries to the current world's PhysicsWorld, after resolving whether triggers
 * count. It keeps no state, so every call looks up the world again. Without a PhysicsWorld, the
 * yes-or-no queries return false, overlap lists come back empty and fan hits are reset.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace hh {
namespace {
// An explicit Ignore or Collide wins over the project setting. UseGlobal includes triggers when
// there is no world or no settings to ask.
bool HitTriggers(QueryTriggerInteraction q) {
    if (q != QueryTriggerInteraction::UseGlobal)
        return q == QueryTriggerInteraction::Collide;
    World* w = World::CurrentOrNull();
    return !w || !w->settings() || w->settings()->queriesHitTriggers;
}
} // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* pw = PhysicsWorld::Current();
    // `hit` is written only on a hit; after a miss it still holds what the caller had in it.
    return pw && pw->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* pw = PhysicsWorld::Current();
    return pw && pw->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), nullptr);
}

void Physics::RaycastFan(Vector3 origin, std::span<const Vector3> directions, std::span<RaycastHit> hits,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // The shorter span decides: 41 directions with 40 hits cast 40 rays, and surplus hits are left
    // untouched.
    const size_t count = std::min(directions.size(), hits.size());
    if (PhysicsWorld* pw = PhysicsWorld::Current()) {
        pw->RaycastFan(origin, directions.data(), hits.data(), static_cast<int>(count), maxDistance,
                       layerMask, HitTriggers(triggers));
        return;
    }
    for (size_t i = 0; i < count; ++i)
        hits[i] = RaycastHit{}; // no world: nothing is hit
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // Raycast normalises the direction, so the segment's length has to go in as the distance: (0,
    // 0, 0) to (3, 0, 4) reaches 5 metres. Equal end points hit nothing.
    Vector3 d = end - start;
    return Raycast(start, d, hit, d.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    return Raycast(start, d, d.magnitude(), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

void Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, int layerMask,
                            QueryTriggerInteraction triggers) {
    // Cleared before the lookup, so a reused list holds no old results when there is no world.
    out.clear();
    if (PhysicsWorld* pw = PhysicsWorld::Current())
        pw->OverlapSphere(center, radius, layerMask, HitTriggers(triggers), out);
}

// Costs as much as OverlapSphere: the world gathers all the touching colliders, then tests whether
// the list is empty.
bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* pw = PhysicsWorld::Current();
    return pw && pw->CheckSphere(center, radius, layerMask, HitTriggers(triggers));
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* pw = PhysicsWorld::Current();
    return pw && pw->CheckBox(center, halfExtents, layerMask, HitTriggers(triggers));
}

// Runs a full pass, which also notices fields set by code, such as `center` or `radius`. Moves are
// queued by themselves, but those fields are not.
void Physics::SyncTransforms() {
    if (PhysicsWorld* pw = PhysicsWorld::Current())
        pw->SyncTransforms();
}

} // namespace hh
