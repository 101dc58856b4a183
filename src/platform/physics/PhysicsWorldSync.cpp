/*
 * Brings the Bullet world, the bounds tree and the ray tree up to date with the colliders and
 * their transforms. Moves and state changes put collider slots in a queue; Sync reads those and
 * the colliders owned by bodies, and a full pass also looks for settings changed directly by code.
 * SyncCollider refreshes one entry and hands solid colliders of dynamic bodies to their BodyEntry
 * through nextMembers. SyncBody therefore has to run after the colliders have been read.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hh {

using namespace physics_detail;

namespace {

// Does not look at vertices, so it can show that a primitive is unchanged but not a mesh.
bool SameGeometry(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.shape == b.shape && a.position == b.position && a.rotation == b.rotation &&
           a.halfExtents == b.halfExtents && a.radius == b.radius && a.halfLength == b.halfLength &&
           a.axis == b.axis;
}

// Leaves out position and rotation, so a collider that has just moved can keep its Bullet shape.
bool SameDims(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.shape == b.shape && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfLength == b.halfLength && a.axis == b.axis;
}

// Bullet shapes with no collision margin, so that overlaps are exact; spheres and capsules
// carry their radius as the margin by construction.
std::unique_ptr<btConvexShape> MakeShape(const ColliderGeometry& g) {
    switch (g.shape) {
    case ColliderShape::Box: {
        // The lower bound gives flat or empty boxes some thickness; the radii below are bounded in
        // the same way.
        Vector3 h = Vector3::Max(g.halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f));
        auto box = std::make_unique<btBoxShape>(Bt(h));
        box->setMargin(0);
        return box;
    }
    case ColliderShape::Sphere:
        return std::make_unique<btSphereShape>(std::max(g.radius, 1e-4f));
    case ColliderShape::Capsule: {
        float r = std::max(g.radius, 1e-4f);
        // Bullet takes the distance between the centres of the end caps, without the caps: radius
        // 0.5 and halfLength 0.5 give 1 here and a capsule 2 long overall.
        float h = g.halfLength * 2.0f;
        if (g.axis == 0)
            return std::make_unique<btCapsuleShapeX>(r, h);
        if (g.axis == 2)
            return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    case ColliderShape::Mesh: {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which is then done once after the last point
        // instead of at each one.
        for (const Vector3& v : g.vertices)
            hull->addPoint(Bt(v), false);
        hull->recalcLocalAabb();
        hull->setMargin(0);
        return hull;
    }
    }
    return nullptr;
}

// Packs a primitive's settings into seven floats so that one comparison finds any change: a sphere
// at (0, 1, 0) with radius 2 gives {0, 1, 0, 2, 0, 0, 0}. The kind must match the collider's real
// class, because it selects the static_cast. A mesh gives zeros, as its changes are followed by
// meshVersion.
LocalParams ParamsOf(const Collider& c, ColliderShape kind) {
    LocalParams p;
    auto put = [&p](Vector3 center, float a, float b, float d, float e) {
        p.v[0] = center.x, p.v[1] = center.y, p.v[2] = center.z, p.v[3] = a, p.v[4] = b, p.v[5] = d,
        p.v[6] = e;
    };
    switch (kind) {
    case ColliderShape::Box: {
        const auto& b = static_cast<const BoxCollider&>(c);
        put(b.center, b.size.x, b.size.y, b.size.z, 0);
        break;
    }
    case ColliderShape::Sphere: {
        const auto& s = static_cast<const SphereCollider&>(c);
        put(s.center, s.radius, 0, 0, 0);
        break;
    }
    case ColliderShape::Capsule: {
        const auto& k = static_cast<const CapsuleCollider&>(c);
        put(k.center, k.radius, k.height, static_cast<float>(k.direction), 0);
        break;
    }
    case ColliderShape::Mesh:
        break;
    }
    return p;
}

} // namespace

// The flag keeps a slot from entering the list twice; Sync clears it once the slot has been read.
void PhysicsWorld::Impl::Queue(int slot) {
    ColliderEntry& e = *colliders[static_cast<size_t>(slot)];
    if (!e.queued) {
        e.queued = true;
        queued.push_back(slot);
    }
}

// Moving a transform also moves what hangs below it, so the walk covers all descendants, using a
// list as its stack. Colliders sharing a transform form a chain of slots that starts in
// onTransform and ends at -1.
void PhysicsWorld::Impl::QueueSubtree(const Transform& t) {
    walk.clear();
    walk.push_back(const_cast<Transform*>(&t));
    while (!walk.empty()) {
        const Transform* u = walk.back();
        walk.pop_back();
        if (auto it = onTransform.find(u); it != onTransform.end())
            for (int slot = it->second; slot >= 0;
                 slot = colliders[static_cast<size_t>(slot)]->nextOnTransform)
                Queue(slot);
        walk.insert(walk.end(), u->children().begin(), u->children().end());
    }
}

// Keeps the list sorted and the flag equal to membership, so a call that changes nothing costs no
// search. The flag passed in must be the one that belongs to this list and slot.
void PhysicsWorld::Impl::SetMember(std::vector<int>& list, bool& flag, int slot, bool in) {
    if (flag == in)
        return;
    flag = in;
    auto at = std::lower_bound(list.begin(), list.end(), slot);
    if (in)
        list.insert(at, slot);
    else if (at != list.end() && *at == slot)
        list.erase(at);
}

// Takes the slot out of the sorted lists and out of its transform's chain. From 4, 7, 9, removing
// 7 links 4 to 9, and removing 4 makes 7 the first.
void PhysicsWorld::Impl::Unlink(ColliderEntry& e, int slot) {
    SetMember(withBody, e.withBody, slot, false);
    SetMember(pairSides, e.pairSide, slot, false);
    auto it = onTransform.find(e.on);
    if (it == onTransform.end())
        return;
    if (it->second == slot) {
        it->second = e.nextOnTransform;
    } else {
        for (int s = it->second; s >= 0; s = colliders[static_cast<size_t>(s)]->nextOnTransform) {
            ColliderEntry& prev = *colliders[static_cast<size_t>(s)];
            if (prev.nextOnTransform == slot) {
                prev.nextOnTransform = e.nextOnTransform;
                break;
            }
        }
    }
    // An empty chain loses its map entry, so no key stays behind for a transform without
    // colliders.
    if (it->second < 0)
        onTransform.erase(it);
}

bool PhysicsWorld::Impl::SettingsChanged(const ColliderEntry& e) const {
    const Collider& c = *e.collider;
    // An entry out of play needs reading only if its collider takes part again.
    if (!e.live)
        return c.participates();
    // A changed epoch means that bodies came or went, so the owner may differ. A solid without its
    // own object in the world is read again too.
    if (c.isTrigger != e.trigger || e.bodiesEpoch != bodiesEpoch || (!e.trigger && !e.objectInWorld))
        return true;
    if (e.kind == ColliderShape::Mesh)
        return static_cast<const MeshCollider&>(c).meshVersion() != e.meshVersion;
    return !(ParamsOf(c, e.kind) == e.params);
}

// SyncCollider goes first because both memberships depend on the live, trigger and body values it
// sets.
void PhysicsWorld::Impl::Read(int slot) {
    ColliderEntry& e = *colliders[static_cast<size_t>(slot)];
    SyncCollider(slot, e);
    SetMember(withBody, e.withBody, slot, e.body != nullptr);
    SetMember(pairSides, e.pairSide, slot, e.live && (e.trigger || e.body));
}

void PhysicsWorld::Impl::Sync(bool full) {
    if (world) {
        world->TakeMovedTransforms(movedTransforms);
        for (const Transform* t : movedTransforms)
            QueueSubtree(*t);
    }
    // A request left in fullPass turns one sync into a full pass and is then used up.
    full = full || fullPass;
    fullPass = false;
    if (full) {
        for (size_t i = 0; i < colliders.size(); ++i) {
            ColliderEntry& e = *colliders[i];
            // Colliders with a body are read even if unchanged: each read puts them in
            // nextMembers, and one left out would be missing from the compound.
            if (e.collider && (e.queued || e.withBody || SettingsChanged(e)))
                Read(static_cast<int>(i));
        }
    } else {
        // Slot order, as a full pass goes: a body's compound lists its colliders in that order.
        order.assign(queued.begin(), queued.end());
        // Queued {9, 2} and withBody {2, 5} become 2, 5, 9, so a slot in both lists is read once
        // and joins its compound once.
        order.insert(order.end(), withBody.begin(), withBody.end());
        std::sort(order.begin(), order.end());
        order.erase(std::unique(order.begin(), order.end()), order.end());
        for (int slot : order)
            if (colliders[static_cast<size_t>(slot)]->collider)
                Read(slot);
    }
    for (int slot : queued)
        colliders[static_cast<size_t>(slot)]->queued = false;
    queued.clear();
    // Bodies come last, when nextMembers holds the colliders gathered by this pass.
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i])
            SyncBody(static_cast<int>(i), *bodies[i]);
}

// Going out of play takes the collider out of both trees together. Coming in only sets the flag,
// since SyncCollider creates the leaf once the bounds are known.
void PhysicsWorld::Impl::SetLive(ColliderEntry& e, bool live) {
    if (!live && e.leaf) {
        tree.remove(e.leaf);
        e.leaf = nullptr;
        rays.Remove(e.raySlot);
    }
    e.live = live;
}

// The Bullet object itself is kept for reuse; objectInWorld guards against removing it twice.
void PhysicsWorld::Impl::RemoveObject(ColliderEntry& e) {
    if (e.objectInWorld) {
        dynamics.removeCollisionObject(e.object.get());
        e.objectInWorld = false;
    }
}

// Works in two stages: first the geometry with its entries in the two trees, then the collider's
// place in the Bullet world. A trigger gets no Bullet object, a solid of a dynamic body joins that
// body's compound, and any other solid gets an object of its own.
void PhysicsWorld::Impl::SyncCollider(int slot, ColliderEntry& e) {
    Collider& c = *e.collider;
    bool live = c.participates();
    if (!live) {
        SetLive(e, false);
        RemoveObject(e);
        e.inCompound = false;
        return;
    }
    uint64_t version = c.transform().version();
    // Reads e.live before it is set below, so a collider coming back into play counts as moved and
    // has its owner looked up again.
    const bool moved = version != e.transformVersion || !e.live;
    uint64_t meshVersion = 0;
    const ColliderShape kind = c.shape();
    if (kind == ColliderShape::Mesh)
        meshVersion = static_cast<MeshCollider&>(c).meshVersion();
    bool geometryChanged = !e.live || !e.shape;
    if (kind != ColliderShape::Mesh) {
        // Neither moved nor resized since the last read: its pose and shape stand.
        LocalParams params = ParamsOf(c, kind);
        const Transform* parent = c.transform().parent();
        if (!geometryChanged && version == e.transformVersion && params == e.params && parent == e.parent) {
            // nothing to recompute
        } else {
            e.parent = parent;
            ColliderGeometry g;
            c.ComputeGeometry(g);
            if (geometryChanged || !SameGeometry(g, e.geo)) {
                // After a plain move the dimensions still match, so the shape stays and the Bullet
                // object need not be added again.
                if (!e.shape || !SameDims(g, e.geo))
                    e.shape = MakeShape(g);
                e.geo = std::move(g);
                geometryChanged = true;
            }
            e.params = params;
        }
    } else {
        // Meshes are costly to re-read; only when they or their transforms changed.
        if (geometryChanged || version != e.transformVersion || meshVersion != e.meshVersion) {
            ColliderGeometry g;
            c.ComputeGeometry(g);
            // The comparison needs the old geometry, so it precedes the move into e.geo. Vertices
            // are compared separately because SameDims ignores them.
            bool dims = !e.shape || meshVersion != e.meshVersion || !SameDims(g, e.geo) ||
                        g.vertices != e.geo.vertices;
            e.geo = std::move(g);
            if (dims)
                e.shape = MakeShape(e.geo);
            geometryChanged = true;
        }
    }
    // Stored after the comparisons above, which need the values of the previous read.
    e.transformVersion = version;
    e.meshVersion = meshVersion;
    e.live = true;
    if (geometryChanged) {
        e.pose = btTransform(Bt(e.geo.rotation), Bt(e.geo.position));
        MakeRayShape(e.geo, e.ray);
        Bounds b = GeometryBounds(e.geo);
        btDbvtVolume vol = btDbvtVolume::FromMM(Bt(b.min()), Bt(b.max()));
        if (e.leaf) {
            tree.update(e.leaf, vol);
        } else {
            e.leaf = tree.insert(vol, nullptr);
            // ForCandidates reads the slot back from the leaf, so the leaf must carry it.
            e.leaf->dataAsInt = slot;
        }
        e.raySlot = slot;
        RayItem item;
        // The item points into the entry, which stays in place when the collider list grows
        // because the list holds it through a unique_ptr.
        item.user = &e;
        item.owner = e.owner;
        item.seq = e.seq;
        item.trigger = c.isTrigger;
        item.box = e.geo.shape == ColliderShape::Box;
        item.shape = e.ray.box;
        item.exact = &e.ray;
        rays.Set(slot, b.min(), b.max(), item);
    }

    // A still collider of no body, whose flag is as it was: its Bullet object stands as it is.
    if (!geometryChanged && !moved && !e.body && e.bodiesEpoch == bodiesEpoch && e.trigger == c.isTrigger &&
        (e.trigger || e.objectInWorld))
        return;
    e.trigger = c.isTrigger;
    // The flag can change while the geometry stands, in which case the item was not set again
    // above.
    rays.SetTrigger(e.raySlot, e.trigger);
    // The body owning a collider changes only with its parents or with bodies coming and going.
    if (moved || e.bodiesEpoch != bodiesEpoch) {
        e.body = c.attachedRigidbody();
        e.bodiesEpoch = bodiesEpoch;
    }
    e.bodySlot = e.body ? BodySlot(e.body) : -1;
    bool dynamicBody = e.body && !e.body->isKinematic;
    e.inCompound = dynamicBody && !e.trigger;
    bool wantObject = !e.trigger && !dynamicBody;
    if (!wantObject) {
        RemoveObject(e);
    } else {
        if (!e.object) {
            e.object = std::make_unique<btCollisionObject>();
            // FindCollisionPairs uses these two indices to get from a Bullet object back to its
            // collider.
            e.object->setUserIndex(slot);
            e.object->setUserIndex2(kStaticOrKinematic);
            e.object->setFriction(0);
        }
        int flags = e.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // A new shape or a switch between static and kinematic requires leaving the world and
        // joining it again; a mere move takes the cheaper branch below.
        bool reAdd = !e.objectInWorld || e.object->getCollisionShape() != e.shape.get() ||
                     e.object->getCollisionFlags() != flags;
        if (reAdd) {
            RemoveObject(e);
            e.object->setCollisionShape(e.shape.get());
            e.object->setCollisionFlags(flags);
            e.object->setWorldTransform(e.pose);
            // Static objects sleep, so the step does not re-box them all (they are re-boxed
            // here when they move); bodies touching them are awake and still meet them.
            e.object->setActivationState(e.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            // The mask leaves out the static group, so these objects are not paired with one
            // another.
            dynamics.addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            e.objectInWorld = true;
        } else if (geometryChanged) {
            e.object->setWorldTransform(e.pose);
            // A sleeping object's box is not refreshed by the step, so a move has to update it
            // here.
            dynamics.updateSingleAabb(e.object.get());
        }
    }
    // Slots arrive in rising order because Sync reads them so, and this gives the compound a
    // stable child order.
    if (e.inCompound)
        bodies[static_cast<size_t>(e.bodySlot)]->nextMembers.push_back(slot);
}

void PhysicsWorld::SyncTransforms() {
    Sync(true);
}

void PhysicsWorld::Sync(bool full) {
    Impl& im = *m_impl;
    m_syncedStamp = m_dirtyStamp;
    if (!im.scanned) {
        // Colliders made before this module was added.
        im.scanned = true;
        if (World* w = World::CurrentOrNull())
            for (Collider* c : w->FindObjectsOfType<Collider>(true))
                Register(*c);
        // Taken again so that changes stamped while registering count as covered by the sync that
        // follows.
        m_syncedStamp = m_dirtyStamp;
    }
    im.Sync(full);
}

// A collider without a slot has no entry to queue, so just the world is marked. For the others the
// queue makes even a partial sync read them again.
void PhysicsWorld::MarkChanged(Collider& collider) {
    if (collider.m_physicsSlot >= 0)
        m_impl->Queue(collider.m_physicsSlot);
    MarkDirty();
}

} // namespace hh
