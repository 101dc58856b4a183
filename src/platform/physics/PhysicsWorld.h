#pragma once

#include "platform/core/World.h"
#include "platform/core/WorldModule.h"
#include "platform/physics/Physics.h"

#include <memory>
#include <vector>

namespace hh {

class Collider;
class Rigidbody;

// The physics of one world: keeps Bullet's view of every collider and rigid body in step with
// the scene, runs the physics step inside each fixed step and reports trigger and collision
// contacts. Add it once: world.AddModule<PhysicsWorld>().
//
// Before a query, the colliders on transforms that moved since the last read (the world lists
// them), and those enabled, disabled, added or destroyed, are read again, so a query made right
// after moving an object sees its new pose; the others cost nothing. Settings that code changes
// in place (a box's size, the trigger flag) are read by a pass over all colliders at the start
// of each fixed step and by SyncTransforms, or when the collider moves or is re-enabled; those
// of colliders a rigid body owns are read at every sync.
class PhysicsWorld : public WorldModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The module of the current world, or null.
    static PhysicsWorld* Current();

    // Queries; `hitTriggers` is already resolved from the project setting.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers,
                 RaycastHit* hit);
    // One ray per direction from `origin`, each answered as Raycast answers it, from one walk of
    // the tree for them all; `hits[i]` is ray i's, with a null collider for a miss.
    void RaycastFan(Vector3 origin, const Vector3* directions, RaycastHit* hits, int count, float maxDistance,
                    int layerMask, bool hitTriggers);
    void OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers,
                       std::vector<Collider*>& out);
    bool CheckSphere(Vector3 center, float radius, int layerMask, bool hitTriggers);
    bool CheckBox(Vector3 center, Vector3 halfExtents, int layerMask, bool hitTriggers);

    // Something moved or changed: re-read what changed before the next query.
    void MarkDirty() { ++m_dirtyStamp; }
    // This collider was enabled, disabled or reshaped.
    void MarkChanged(Collider& collider);
    // Reads every collider's settings again, and whatever moved.
    void SyncTransforms();

    void Register(Collider& collider);
    void Register(Rigidbody& body);

    void BeginFrame(World&) override { MarkDirty(); }
    void FixedStep(World& world, float dt) override;
    void AfterUpdate(World&, float) override { MarkDirty(); }
    void AfterRoutines(World&, float) override { MarkDirty(); }
    void OnComponentRemoved(Component& component) override;
    void EndFrame(World&) override { MarkDirty(); }

    // Slots of the collider and body lists, live or free: every sync visits each one, so these
    // measure its cost. Removed colliders' and bodies' slots are reused, so they stay at the
    // most that were ever alive at once.
    size_t colliderSlots() const;
    size_t bodySlots() const;

    // Gravity in m/s² (default 9.81 down).
    void SetGravity(Vector3 g);

private:
    void EnsureSynced() {
        // Anything moved by code since the last sync is picked up before the query runs.
        if (m_dirtyStamp != m_syncedStamp || (m_world && m_world->hasMovedTransforms()))
            Sync(false);
    }
    void Sync(bool full);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    uint64_t m_dirtyStamp = 1;
    uint64_t m_syncedStamp = 0;
    World* m_world = nullptr; // of the colliders registered; it lists what moved
};

} // namespace hh
