#pragma once

#include "platform/core/Math.h"
#include "platform/core/ProjectSettings.h"

#include <limits>
#include <span>
#include <vector>

namespace hh {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0; // metres from the ray's origin
    Collider* collider = nullptr;
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Queries on the current world's PhysicsWorld. Every query takes a layer mask (default: every
// layer but "Ignore Raycast") and reports triggers as the project setting says unless told
// otherwise. Disabled colliders and colliders on inactive objects are never reported. A ray that
// starts inside a collider does not hit that collider. With no PhysicsWorld, nothing is hit.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Closest hit along `direction` (need not be normalised) within `maxDistance` metres.
    // A zero direction or a zero distance hits nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One ray per direction from `origin` (a vision fan): `hits[i]` is what Raycast would give
    // ray i, with a null collider where it hits nothing; the scene is searched once for them all.
    static void RaycastFan(Vector3 origin, std::span<const Vector3> directions, std::span<RaycastHit> hits,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The segment from `start` to `end`.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching the sphere, in the order the colliders were first registered
    // (creation order), which is stable from run to run.
    static std::vector<Collider*>
    OverlapSphere(Vector3 center, float radius, int layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a list the caller keeps (cleared first), so a per-frame scan allocates nothing.
    static void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out,
                              int layerMask = kDefaultRaycastLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Axis-aligned box given by its centre and half extents.
    static bool CheckBox(Vector3 center, Vector3 halfExtents, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Re-reads every collider now (queries do this themselves when something moved).
    static void SyncTransforms();
};

} // namespace hh
