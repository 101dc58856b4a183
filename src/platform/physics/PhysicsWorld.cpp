#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RayTests.h"
#include "platform/physics/RayTree.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <unordered_map>

namespace hh {
namespace {

btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 Hh(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion Bt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion Hh(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

bool SameGeometry(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.shape == b.shape && a.position == b.position && a.rotation == b.rotation &&
           a.halfExtents == b.halfExtents && a.radius == b.radius && a.halfLength == b.halfLength &&
           a.axis == b.axis;
}

bool SameDims(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.shape == b.shape && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfLength == b.halfLength && a.axis == b.axis;
}

// Bullet shapes with no collision margin, so that overlaps are exact; spheres and capsules
// carry their radius as the margin by construction.
std::unique_ptr<btConvexShape> MakeShape(const ColliderGeometry& g) {
    switch (g.shape) {
    case ColliderShape::Box: {
        Vector3 h = Vector3::Max(g.halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f));
        auto box = std::make_unique<btBoxShape>(Bt(h));
        box->setMargin(0);
        return box;
    }
    case ColliderShape::Sphere:
        return std::make_unique<btSphereShape>(std::max(g.radius, 1e-4f));
    case ColliderShape::Capsule: {
        float r = std::max(g.radius, 1e-4f);
        float h = g.halfLength * 2.0f;
        if (g.axis == 0)
            return std::make_unique<btCapsuleShapeX>(r, h);
        if (g.axis == 2)
            return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    case ColliderShape::Mesh: {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : g.vertices)
            hull->addPoint(Bt(v), false);
        hull->recalcLocalAabb();
        hull->setMargin(0);
        return hull;
    }
    }
    return nullptr;
}

bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
    // Bullet's GJK measures between the shapes' cores; spheres and capsules keep their radius as
    // the margin, so add the margins back.
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), r))
        return true; // the cores themselves overlap
    return r.distance <= a->getMargin() + b->getMargin() + 1e-5f;
}

struct PairKey {
    uint64_t a = 0, b = 0; // registration numbers, a < b
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct Contact {
    PairKey key;
    Collider* ca = nullptr; // the collider with the lower registration number
    Collider* cb = nullptr;
    Vector3 point, normalOnA; // normal from b towards a
};

constexpr int kStaticOrKinematic = 0;
constexpr int kDynamicBody = 1;

} // namespace

// A primitive collider's own settings (centre and dimensions), which change its shape without its
// transform changing.
struct LocalParams {
    float v[7] = {0, 0, 0, 0, 0, 0, 0};
    bool operator==(const LocalParams& o) const { return std::equal(v, v + 7, o.v); }
};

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

struct ColliderEntry {
    // What the pass over all colliders compares, first and together.
    Collider* collider = nullptr;
    bool live = false;
    bool trigger = false;
    bool objectInWorld = false;
    ColliderShape kind = ColliderShape::Box;
    uint64_t bodiesEpoch = ~0ull; // of the world's bodies when `body` was looked up
    uint64_t meshVersion = ~0ull;
    LocalParams params;
    const GameObject* owner = nullptr; // the collider's object: the layer test goes there directly
    uint64_t seq = 0;
    uint64_t transformVersion = ~0ull;
    const Transform* parent = nullptr; // a move to another parent may leave the version sum equal
    ColliderGeometry geo;
    std::unique_ptr<btConvexShape> shape;
    btTransform pose;
    Rigidbody* body = nullptr;
    int bodySlot = -1;
    bool inCompound = false;
    std::unique_ptr<btCollisionObject> object; // static or kinematic solid colliders only
    btDbvtNode* leaf = nullptr;
    int raySlot = -1; // this entry's slot in the ray tree while it has a leaf
    RayShape ray;
    const Transform* on = nullptr; // the collider's transform
    int nextOnTransform = -1;      // the next slot of a collider on the same transform
    bool queued = false;           // in the list of colliders to read again
    bool withBody = false;         // in the list of colliders that a rigid body owns
    bool pairSide = false;         // in the list of colliders that may start a contact pair
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    bool inWorld = false;
    uint64_t writtenVersion = ~0ull; // transform version after our own last write
    std::vector<int> members;        // collider slots, compound child order
    std::vector<const btCollisionShape*> memberShapes;
    std::vector<btTransform> memberLocal;
    std::vector<int> nextMembers;
};

namespace {

// No component of a ray's inverse direction is zero or beyond the ray tree's range.
Vector3 InverseOf(Vector3 d) {
    auto inverse = [](float v) { return std::fabs(v) > 1e-30f ? 1.0f / v : 1e30f; };
    return {inverse(d.x), inverse(d.y), inverse(d.z)};
}

// Rays a fan query takes at a time (a neighbour's fan is 41).
constexpr int kFanLot = 64;

// One ray's nearest hit so far, fed the colliders the ray tree visits in any order.
struct NearestHit {
    Vector3 origin, direction, inverse; // direction of unit length
    int layerMask = 0;
    bool hitTriggers = false;
    const RayItem* item = nullptr;
    Vector3 normal;

    void Test(const RayItem& it, float& limit) {
        if ((it.trigger && !hitTriggers) || ((layerMask >> it.owner->layer()) & 1) == 0)
            return;
        float t;
        Vector3 n;
        const bool h = it.box ? RayBox(it.shape, origin, direction, inverse, limit, t, n)
                              : RayHit(*it.exact, origin, direction, limit, t, n);
        // At equal distances the earlier collider wins, whatever order the tree visits them in.
        if (h && (t < limit || !item || it.seq < item->seq)) {
            limit = t;
            item = &it;
            normal = n;
        }
    }

    bool Report(float distance, RaycastHit* hit) const {
        if (!item)
            return false;
        if (hit) {
            hit->distance = distance;
            hit->point = origin + direction * distance;
            hit->normal = normal;
            hit->collider = static_cast<const ColliderEntry*>(item->user)->collider;
        }
        return true;
    }
};

} // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btDbvt tree;  // every live collider, for the overlap queries and the trigger pairs
    RayTree rays; // the same colliders, for the ray queries
    // Scratch of RaycastFan, one entry per ray that can hit anything.
    NearestHit fanRays[kFanLot];
    Vector3 fanInverses[kFanLot];
    float fanBests[kFanLot];
    int fanIndex[kFanLot]; // of each such ray among the directions
    btVector3 gravity{0, -9.81f, 0};

    std::vector<std::unique_ptr<ColliderEntry>> colliders; // by slot
    std::vector<std::unique_ptr<BodyEntry>> bodies;        // by slot; null when free
    std::vector<int> freeColliders; // slots of removed colliders, reused before the list grows
    uint64_t nextSeq = 1;
    uint64_t bodiesEpoch = 0; // counts rigid bodies added and removed
    bool scanned = false;

    // What to read again at the next sync: colliders whose transforms moved or whose state
    // changed, plus every collider a rigid body owns (its compound is rebuilt from them all).
    World* world = nullptr;
    std::unordered_map<const Transform*, int> onTransform; // first slot of a collider on it
    std::vector<int> queued;
    std::vector<int> withBody;  // sorted
    std::vector<int> pairSides; // live triggers and colliders of bodies, sorted
    bool fullPass = true;       // settings changed by code are only seen by a pass over all
    std::vector<Transform*> movedTransforms, walk;
    std::vector<int> order;

    std::vector<int> candidates;
    // Scratch lists kept between calls so that a steady frame allocates nothing.
    std::vector<ColliderEntry*> found;
    std::vector<Collider*> checked;
    std::vector<int> members;
    std::vector<btTransform> local;
    std::vector<const btCollisionShape*> shapes;
    std::vector<Component*> targets;
    std::vector<Contact> ended, current;
    std::vector<Contact> triggers, prevTriggers, collisions, prevCollisions;

    ~Impl() {
        for (auto& b : bodies)
            if (b && b->inWorld)
                dynamics.removeRigidBody(b->body.get());
        for (auto& c : colliders)
            if (c && c->objectInWorld)
                dynamics.removeCollisionObject(c->object.get());
        tree.clear();
    }

    void Queue(int slot) {
        ColliderEntry& e = *colliders[static_cast<size_t>(slot)];
        if (!e.queued) {
            e.queued = true;
            queued.push_back(slot);
        }
    }

    // Every collider on `t` or below it.
    void QueueSubtree(const Transform& t) {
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

    static void SetMember(std::vector<int>& list, bool& flag, int slot, bool in) {
        if (flag == in)
            return;
        flag = in;
        auto at = std::lower_bound(list.begin(), list.end(), slot);
        if (in)
            list.insert(at, slot);
        else if (at != list.end() && *at == slot)
            list.erase(at);
    }

    void Unlink(ColliderEntry& e, int slot) {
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
        if (it->second < 0)
            onTransform.erase(it);
    }

    // Whether a pass over all colliders must read this one again: its settings, which code may
    // change at any time, differ from what was read. Moves and state changes are queued instead.
    bool SettingsChanged(const ColliderEntry& e) const {
        const Collider& c = *e.collider;
        if (!e.live)
            return c.participates();
        if (c.isTrigger != e.trigger || e.bodiesEpoch != bodiesEpoch || (!e.trigger && !e.objectInWorld))
            return true;
        if (e.kind == ColliderShape::Mesh)
            return static_cast<const MeshCollider&>(c).meshVersion() != e.meshVersion;
        return !(ParamsOf(c, e.kind) == e.params);
    }

    void Read(int slot) {
        ColliderEntry& e = *colliders[static_cast<size_t>(slot)];
        SyncCollider(slot, e);
        SetMember(withBody, e.withBody, slot, e.body != nullptr);
        SetMember(pairSides, e.pairSide, slot, e.live && (e.trigger || e.body));
    }

    void Sync(bool full) {
        if (world) {
            world->TakeMovedTransforms(movedTransforms);
            for (const Transform* t : movedTransforms)
                QueueSubtree(*t);
        }
        full = full || fullPass;
        fullPass = false;
        if (full) {
            for (size_t i = 0; i < colliders.size(); ++i) {
                ColliderEntry& e = *colliders[i];
                if (e.collider && (e.queued || e.withBody || SettingsChanged(e)))
                    Read(static_cast<int>(i));
            }
        } else {
            // Slot order, as a full pass goes: a body's compound lists its colliders in that order.
            order.assign(queued.begin(), queued.end());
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
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i])
                SyncBody(static_cast<int>(i), *bodies[i]);
    }

    void SetLive(ColliderEntry& e, bool live) {
        if (!live && e.leaf) {
            tree.remove(e.leaf);
            e.leaf = nullptr;
            rays.Remove(e.raySlot);
        }
        e.live = live;
    }

    void RemoveObject(ColliderEntry& e) {
        if (e.objectInWorld) {
            dynamics.removeCollisionObject(e.object.get());
            e.objectInWorld = false;
        }
    }

    int BodySlot(Rigidbody* rb) {
        int free = -1;
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i] && bodies[i]->rb == rb)
                return static_cast<int>(i);
            if (!bodies[i] && free < 0)
                free = static_cast<int>(i);
        }
        auto b = std::make_unique<BodyEntry>();
        b->rb = rb;
        // The slot of a removed body is taken again, so reloading scenes does not grow the list.
        if (free >= 0) {
            bodies[static_cast<size_t>(free)] = std::move(b);
            return free;
        }
        bodies.push_back(std::move(b));
        return static_cast<int>(bodies.size() - 1);
    }

    void SyncCollider(int slot, ColliderEntry& e) {
        Collider& c = *e.collider;
        bool live = c.participates();
        if (!live) {
            SetLive(e, false);
            RemoveObject(e);
            e.inCompound = false;
            return;
        }
        uint64_t version = c.transform().version();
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
            if (!geometryChanged && version == e.transformVersion && params == e.params &&
                parent == e.parent) {
                // nothing to recompute
            } else {
                e.parent = parent;
                ColliderGeometry g;
                c.ComputeGeometry(g);
                if (geometryChanged || !SameGeometry(g, e.geo)) {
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
                bool dims = !e.shape || meshVersion != e.meshVersion || !SameDims(g, e.geo) ||
                            g.vertices != e.geo.vertices;
                e.geo = std::move(g);
                if (dims)
                    e.shape = MakeShape(e.geo);
                geometryChanged = true;
            }
        }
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
                e.leaf->dataAsInt = slot;
            }
            e.raySlot = slot;
            RayItem item;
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
        if (!geometryChanged && !moved && !e.body && e.bodiesEpoch == bodiesEpoch &&
            e.trigger == c.isTrigger && (e.trigger || e.objectInWorld))
            return;
        e.trigger = c.isTrigger;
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
                e.object->setUserIndex(slot);
                e.object->setUserIndex2(kStaticOrKinematic);
                e.object->setFriction(0);
            }
            int flags = e.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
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
                dynamics.addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                                            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                e.objectInWorld = true;
            } else if (geometryChanged) {
                e.object->setWorldTransform(e.pose);
                dynamics.updateSingleAabb(e.object.get());
            }
        }
        if (e.inCompound)
            bodies[static_cast<size_t>(e.bodySlot)]->nextMembers.push_back(slot);
    }

    void SyncBody(int slot, BodyEntry& b) {
        Rigidbody& rb = *b.rb;
        // Swapped, not moved: both lists keep their storage for the next sync.
        members.swap(b.nextMembers);
        b.nextMembers.clear();
        bool live =
            !members.empty() && rb.gameObject().activeInHierarchy() && !rb.isDestroyed() && !rb.isKinematic;
        if (!live) {
            if (b.inWorld) {
                dynamics.removeRigidBody(b.body.get());
                b.inWorld = false;
            }
            b.members.clear();
            return;
        }
        Transform& t = rb.transform();
        btTransform bodyPose(Bt(t.rotation()), Bt(t.position()));
        btTransform inv = bodyPose.inverse();
        local.clear();
        shapes.clear();
        for (int m : members) {
            ColliderEntry& e = *colliders[static_cast<size_t>(m)];
            local.push_back(inv * e.pose);
            shapes.push_back(e.shape.get());
        }
        bool rebuild = !b.body || members != b.members || shapes != b.memberShapes;
        for (size_t i = 0; !rebuild && i < local.size(); ++i)
            rebuild = !(local[i].getOrigin() - b.memberLocal[i].getOrigin()).fuzzyZero() ||
                      std::fabs(local[i].getRotation().dot(b.memberLocal[i].getRotation())) < 0.99999f;
        if (rebuild) {
            if (b.inWorld) {
                dynamics.removeRigidBody(b.body.get());
                b.inWorld = false;
            }
            b.compound = std::make_unique<btCompoundShape>();
            for (size_t i = 0; i < members.size(); ++i)
                b.compound->addChildShape(local[i], colliders[static_cast<size_t>(members[i])]->shape.get());
            float mass = std::max(rb.mass, 1e-3f);
            btVector3 inertia(0, 0, 0);
            b.compound->calculateLocalInertia(mass, inertia);
            if (!b.body) {
                btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
                info.m_friction = 0;
                info.m_restitution = 0;
                b.body = std::make_unique<btRigidBody>(info);
                b.body->setUserIndex(slot);
                b.body->setUserIndex2(kDynamicBody);
                b.body->setActivationState(DISABLE_DEACTIVATION);
                b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            } else {
                b.body->setCollisionShape(b.compound.get());
                b.body->setMassProps(mass, inertia);
            }
            b.members = members;
            b.memberShapes = shapes;
            b.memberLocal = local;
            b.body->setWorldTransform(bodyPose);
        }
        // Moved by code since our last write: a teleport.
        if (t.version() != b.writtenVersion)
            b.body->setWorldTransform(bodyPose);
        b.body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
        if (!b.inWorld) {
            dynamics.addRigidBody(b.body.get());
            b.inWorld = true;
        }
    }

    template <class F> void ForCandidates(const btDbvtVolume& vol, F&& f) {
        struct Policy : btDbvt::ICollide {
            std::vector<int>* out;
            void Process(const btDbvtNode* n) override { out->push_back(n->dataAsInt); }
        } policy;
        candidates.clear();
        policy.out = &candidates;
        tree.collideTV(tree.m_root, vol, policy);
        std::sort(candidates.begin(), candidates.end());
        for (int slot : candidates)
            f(*colliders[static_cast<size_t>(slot)]);
    }

    static bool Passes(const ColliderEntry& e, int layerMask, bool hitTriggers) {
        if (!e.live || (e.trigger && !hitTriggers))
            return false;
        int layer = e.owner->layer();
        return ((layerMask >> layer) & 1) != 0;
    }

    // Query results come in registration order.
    template <class Test>
    void Overlap(const btDbvtVolume& vol, int layerMask, bool hitTriggers, Test&& test,
                 std::vector<ColliderEntry*>& out) {
        ForCandidates(vol, [&](ColliderEntry& e) {
            if (Passes(e, layerMask, hitTriggers) && test(e))
                out.push_back(&e);
        });
        std::sort(out.begin(), out.end(),
                  [](const ColliderEntry* a, const ColliderEntry* b) { return a->seq < b->seq; });
    }

    void FindTriggerPairs();
    void FindCollisionPairs();
    void Dispatch(std::vector<Contact>& now, std::vector<Contact>& before, bool trigger);
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {
    // Room for far more contacts than a level makes, so that a step never grows these lists.
    for (auto* list : {&m_impl->triggers, &m_impl->prevTriggers, &m_impl->collisions, &m_impl->prevCollisions,
                       &m_impl->ended, &m_impl->current})
        list->reserve(256);
    // The same for the sync's lists: a level's first pooled effect or pick-up would grow them.
    for (auto* list :
         {&m_impl->queued, &m_impl->withBody, &m_impl->pairSides, &m_impl->order, &m_impl->candidates})
        list->reserve(512);
    for (auto* list : {&m_impl->movedTransforms, &m_impl->walk})
        list->reserve(512);
    m_impl->found.reserve(512);
    m_impl->checked.reserve(512);
    m_impl->dynamics.setGravity(m_impl->gravity);
    m_impl->dynamics.setForceUpdateAllAabbs(false);
}
namespace {
// The module of the world last asked for: every query looks it up, and a module lookup compares
// type names.
World* g_lookedUpWorld = nullptr;
PhysicsWorld* g_lookedUpModule = nullptr;
} // namespace

PhysicsWorld::~PhysicsWorld() {
    if (g_lookedUpModule == this) {
        g_lookedUpWorld = nullptr;
        g_lookedUpModule = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::CurrentOrNull();
    if (w && w == g_lookedUpWorld)
        return g_lookedUpModule;
    PhysicsWorld* pw = w ? w->GetModule<PhysicsWorld>() : nullptr;
    if (pw) {
        g_lookedUpWorld = w;
        g_lookedUpModule = pw;
    }
    return pw;
}

void PhysicsWorld::SetGravity(Vector3 g) {
    m_impl->gravity = Bt(g);
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.m_physicsSlot >= 0)
        return;
    Impl& im = *m_impl;
    im.world = m_world = &collider.world();
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &collider;
    e->owner = &collider.gameObject();
    e->seq = im.nextSeq++; // query order is registration order, whatever the slot
    e->kind = collider.shape();
    e->on = &collider.transform();
    if (!im.freeColliders.empty()) {
        collider.m_physicsSlot = im.freeColliders.back();
        im.freeColliders.pop_back();
        im.colliders[static_cast<size_t>(collider.m_physicsSlot)] = std::move(e);
    } else {
        collider.m_physicsSlot = static_cast<int>(im.colliders.size());
        im.colliders.push_back(std::move(e));
    }
    const int slot = collider.m_physicsSlot;
    ColliderEntry& added = *im.colliders[static_cast<size_t>(slot)];
    auto [head, fresh] = im.onTransform.try_emplace(added.on, slot);
    if (!fresh) {
        added.nextOnTransform = head->second;
        head->second = slot;
    }
    im.Queue(slot);
    MarkDirty();
}

void PhysicsWorld::Register(Rigidbody& body) {
    ++m_impl->bodiesEpoch;
    m_impl->world = m_world = &body.world();
    m_impl->fullPass = true; // every collider may now belong to it
    MarkDirty();
}

void PhysicsWorld::OnComponentRemoved(Component& component) {
    Impl& im = *m_impl;
    if (auto* c = dynamic_cast<Collider*>(&component)) {
        if (c->m_physicsSlot < 0)
            return;
        auto& slot = im.colliders[static_cast<size_t>(c->m_physicsSlot)];
        im.Unlink(*slot, c->m_physicsSlot);
        im.SetLive(*slot, false);
        im.RemoveObject(*slot);
        // A body may still hold the shape in its compound: take the body out until its next sync.
        if (slot->bodySlot >= 0 && static_cast<size_t>(slot->bodySlot) < im.bodies.size()) {
            BodyEntry& b = *im.bodies[static_cast<size_t>(slot->bodySlot)];
            if (b.inWorld) {
                im.dynamics.removeRigidBody(b.body.get());
                b.inWorld = false;
            }
            b.members.clear();
        }
        auto gone = [c](const Contact& k) { return k.ca == c || k.cb == c; };
        for (auto* list : {&im.triggers, &im.prevTriggers, &im.collisions, &im.prevCollisions})
            list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
        // The slot stays (other slots keep their indices) and is handed to the next collider.
        std::unique_ptr<ColliderEntry> dead = std::move(slot);
        slot = std::make_unique<ColliderEntry>();
        im.freeColliders.push_back(c->m_physicsSlot);
        c->m_physicsSlot = -1;
        MarkDirty();
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&component)) {
        ++im.bodiesEpoch;
        for (auto& b : im.bodies) {
            if (!b || b->rb != rb)
                continue;
            if (b->inWorld)
                im.dynamics.removeRigidBody(b->body.get());
            b.reset();
        }
        for (size_t i = 0; i < im.colliders.size(); ++i) {
            ColliderEntry& e = *im.colliders[i];
            if (e.body == rb) {
                e.body = nullptr;
                e.bodySlot = -1;
                Impl::SetMember(im.withBody, e.withBody, static_cast<int>(i), false);
            }
        }
        im.fullPass = true;
        MarkDirty();
    }
}

size_t PhysicsWorld::colliderSlots() const {
    return m_impl->colliders.size();
}

size_t PhysicsWorld::bodySlots() const {
    return m_impl->bodies.size();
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
        m_syncedStamp = m_dirtyStamp;
    }
    im.Sync(full);
}

void PhysicsWorld::MarkChanged(Collider& collider) {
    if (collider.m_physicsSlot >= 0)
        m_impl->Queue(collider.m_physicsSlot);
    MarkDirty();
}

void PhysicsWorld::FixedStep(World&, float dt) {
    Impl& im = *m_impl;
    Sync(true);
    for (auto& b : im.bodies) {
        if (!b || !b->inWorld)
            continue;
        b->body->setGravity(b->rb->useGravity ? im.gravity : btVector3(0, 0, 0));
        b->body->setLinearVelocity(Bt(b->rb->velocity));
        if (b->rb->freezeRotation)
            b->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    im.dynamics.stepSimulation(dt, 0);
    for (auto& b : im.bodies) {
        if (!b || !b->inWorld)
            continue;
        const btTransform& p = b->body->getWorldTransform();
        Transform& t = b->rb->transform();
        t.SetPositionAndRotation(Hh(p.getOrigin()), Hh(p.getRotation()));
        b->writtenVersion = t.version();
        b->rb->velocity = Hh(b->body->getLinearVelocity());
        if (b->rb->drag > 0)
            b->rb->velocity *= std::exp(-b->rb->drag * dt);
    }
    MarkDirty();
    Sync(false);

    im.FindTriggerPairs();
    im.FindCollisionPairs();
    im.Dispatch(im.triggers, im.prevTriggers, true);
    im.Dispatch(im.collisions, im.prevCollisions, false);
    MarkDirty();
}

void PhysicsWorld::Impl::FindTriggerPairs() {
    triggers.clear();
    for (int slot : pairSides) {
        ColliderEntry& a = *colliders[static_cast<size_t>(slot)];
        if (!a.live || (!a.trigger && !a.body))
            continue;
        Bounds bb = GeometryBounds(a.geo);
        ForCandidates(btDbvtVolume::FromMM(Bt(bb.min()), Bt(bb.max())), [&](ColliderEntry& b) {
            if (&a == &b || !b.live || !(a.trigger || b.trigger) || a.body == b.body)
                return;
            // Each pair once: from its lower-numbered side when that side qualifies, else from b.
            bool aQualifies = a.trigger || a.body;
            bool bQualifies = b.trigger || b.body;
            if (bQualifies && aQualifies && b.seq < a.seq)
                return;
            if (!ConvexOverlap(a.shape.get(), a.pose, b.shape.get(), b.pose))
                return;
            Contact k;
            bool aFirst = a.seq < b.seq;
            k.ca = aFirst ? a.collider : b.collider;
            k.cb = aFirst ? b.collider : a.collider;
            k.key = {std::min(a.seq, b.seq), std::max(a.seq, b.seq)};
            triggers.push_back(k);
        });
    }
    std::sort(triggers.begin(), triggers.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
    triggers.erase(std::unique(triggers.begin(), triggers.end(),
                               [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                   triggers.end());
}

void PhysicsWorld::Impl::FindCollisionPairs() {
    collisions.clear();
    auto entryOf = [&](const btCollisionObject* o, int childIndex) -> ColliderEntry* {
        if (o->getUserIndex2() == kStaticOrKinematic)
            return colliders[static_cast<size_t>(o->getUserIndex())].get();
        BodyEntry* b = bodies[static_cast<size_t>(o->getUserIndex())].get();
        if (!b || b->members.empty())
            return nullptr;
        size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < b->members.size()
                       ? static_cast<size_t>(childIndex)
                       : 0;
        return colliders[static_cast<size_t>(b->members[i])].get();
    };
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Points stay in the manifold until they pass the breaking threshold; counting them all
            // keeps a resting contact from flickering between Enter and Exit.
            if (pt.getDistance() > m->getContactBreakingThreshold())
                continue;
            ColliderEntry* a = entryOf(m->getBody0(), pt.m_index0);
            ColliderEntry* b = entryOf(m->getBody1(), pt.m_index1);
            if (!a || !b || !a->collider || !b->collider || a == b)
                break;
            Contact k;
            bool aFirst = a->seq < b->seq;
            k.ca = aFirst ? a->collider : b->collider;
            k.cb = aFirst ? b->collider : a->collider;
            k.key = {std::min(a->seq, b->seq), std::max(a->seq, b->seq)};
            k.point = Hh(pt.getPositionWorldOnB());
            // Bullet's normal points from body1 towards body0.
            Vector3 n0 = Hh(pt.m_normalWorldOnB);
            k.normalOnA = aFirst ? n0 : -n0;
            collisions.push_back(k);
            break;
        }
    }
    std::sort(collisions.begin(), collisions.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
    collisions.erase(std::unique(collisions.begin(), collisions.end(),
                                 [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                     collisions.end());
}

namespace {
enum class Phase { Enter, Stay, Exit };

void Targets(Collider& c, std::vector<Component*>& out) {
    out.clear();
    for (auto& comp : c.gameObject().components())
        out.push_back(comp.get());
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        for (auto& comp : rb->gameObject().components())
            out.push_back(comp.get());
}

void SendTrigger(Collider& self, Collider& other, Phase phase, std::vector<Component*>& targets) {
    Targets(self, targets);
    for (Component* t : targets) {
        if (t->isDestroyed())
            continue;
        if (phase == Phase::Enter)
            t->OnTriggerEnter(other);
        else if (phase == Phase::Stay)
            t->OnTriggerStay(other);
        else
            t->OnTriggerExit(other);
    }
}

void SendCollision(Collider& self, Collider& other, const Contact& k, bool selfIsA, Phase phase,
                   std::vector<Component*>& targets) {
    Collision col;
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    Rigidbody* mine = self.attachedRigidbody();
    Vector3 va = mine ? mine->velocity : Vector3{};
    Vector3 vb = col.rigidbody ? col.rigidbody->velocity : Vector3{};
    col.relativeVelocity = va - vb;
    if (phase != Phase::Exit) {
        col.point = k.point;
        col.normal = selfIsA ? k.normalOnA : -k.normalOnA;
    }
    Targets(self, targets);
    for (Component* t : targets) {
        if (t->isDestroyed())
            continue;
        if (phase == Phase::Enter)
            t->OnCollisionEnter(col);
        else if (phase == Phase::Stay)
            t->OnCollisionStay(col);
        else
            t->OnCollisionExit(col);
    }
}
} // namespace

void PhysicsWorld::Impl::Dispatch(std::vector<Contact>& now, std::vector<Contact>& before, bool trigger) {
    // Pairs that ended because a side stopped taking part (disabled, deactivated) end quietly.
    ended.clear();
    size_t j = 0;
    for (const Contact& k : before) {
        while (j < now.size() && now[j].key < k.key)
            ++j;
        if (j < now.size() && now[j].key == k.key)
            continue;
        if (k.ca->participates() && k.cb->participates())
            ended.push_back(k);
    }
    // Callbacks run over copies: a callback may remove a collider, and with it its contacts.
    current.assign(now.begin(), now.end());
    size_t i = 0;
    for (const Contact& k : current) {
        while (i < before.size() && before[i].key < k.key)
            ++i;
        Phase phase = i < before.size() && before[i].key == k.key ? Phase::Stay : Phase::Enter;
        if (trigger) {
            SendTrigger(*k.ca, *k.cb, phase, targets);
            SendTrigger(*k.cb, *k.ca, phase, targets);
        } else {
            SendCollision(*k.ca, *k.cb, k, true, phase, targets);
            SendCollision(*k.cb, *k.ca, k, false, phase, targets);
        }
    }
    for (const Contact& k : ended) {
        if (trigger) {
            SendTrigger(*k.ca, *k.cb, Phase::Exit, targets);
            SendTrigger(*k.cb, *k.ca, Phase::Exit, targets);
        } else {
            SendCollision(*k.ca, *k.cb, k, true, Phase::Exit, targets);
            SendCollision(*k.cb, *k.ca, k, false, Phase::Exit, targets);
        }
    }
    before.swap(current); // both keep their storage for the next step
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    EnsureSynced();
    Impl& im = *m_impl;
    float len = direction.magnitude();
    if (!(len > 1e-12f) || !(maxDistance > 0) || !im.tree.m_root)
        return false;
    NearestHit ray;
    ray.origin = origin;
    ray.direction = direction / len;
    ray.inverse = InverseOf(ray.direction);
    ray.layerMask = layerMask;
    ray.hitTriggers = hitTriggers;
    float best = std::min(maxDistance, 1e7f);
    im.rays.Walk(origin, ray.inverse, best, [&](const RayItem& it, float& limit) { ray.Test(it, limit); });
    return ray.Report(best, hit);
}

void PhysicsWorld::RaycastFan(Vector3 origin, const Vector3* directions, RaycastHit* hits, int count,
                              float maxDistance, int layerMask, bool hitTriggers) {
    EnsureSynced();
    Impl& im = *m_impl;
    for (int i = 0; i < count; ++i)
        hits[i] = RaycastHit{};
    if (!(maxDistance > 0) || !im.tree.m_root)
        return; // hits nothing, as Raycast
    const float reach = std::min(maxDistance, 1e7f);
    NearestHit* rays = im.fanRays;
    Vector3* inverses = im.fanInverses;
    float* bests = im.fanBests;
    int* index = im.fanIndex;
    for (int first = 0; first < count; first += kFanLot) {
        int live = 0;
        for (int i = first; i < std::min(count, first + kFanLot); ++i) {
            const float len = directions[i].magnitude();
            if (!(len > 1e-12f))
                continue; // hits nothing, as Raycast
            NearestHit& ray = rays[live];
            ray = NearestHit{};
            ray.origin = origin;
            ray.direction = directions[i] / len;
            ray.inverse = InverseOf(ray.direction);
            ray.layerMask = layerMask;
            ray.hitTriggers = hitTriggers;
            inverses[live] = ray.inverse;
            index[live++] = i;
        }
        // The colliders near enough to the rays are gathered once; in a crowded room the rays
        // are short, so when the whole reach meets too many, half of it is tried, and so on.
        // A ray that hits something within the part gathered is done; the others walk the tree.
        float part = reach;
        for (;;) {
            float lo[3] = {origin.x, origin.y, origin.z}, hi[3] = {origin.x, origin.y, origin.z};
            for (int r = 0; r < live; ++r) {
                const Vector3 end = origin + rays[r].direction * RayTree::Reach(part);
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], end[a]);
                    hi[a] = std::max(hi[a], end[a]);
                }
            }
            for (int a = 0; a < 3; ++a) { // room for rounding
                const float room = 1e-3f + 1e-5f * std::max(std::fabs(lo[a]), std::fabs(hi[a]));
                lo[a] -= room;
                hi[a] += room;
            }
            if (im.rays.Gather(origin, lo, hi))
                break;
            part *= 0.5f;
            if (part < reach * (1.0f / 16)) {
                part = 0;
                break;
            }
        }
        for (int r = 0; r < live; ++r)
            bests[r] = part;
        if (part > 0)
            im.rays.WalkGathered(origin, inverses, bests, live,
                                 [&](int r, const RayItem& it, float& limit) { rays[r].Test(it, limit); });
        for (int r = 0; r < live; ++r) {
            if (!rays[r].item && part < reach) {
                bests[r] = reach;
                im.rays.Walk(origin, inverses[r], bests[r],
                             [&](const RayItem& it, float& limit) { rays[r].Test(it, limit); });
            }
            rays[r].Report(bests[r], &hits[index[r]]);
        }
    }
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
    out.clear();
    EnsureSynced();
    if (!(radius >= 0))
        return;
    btSphereShape sphere(std::max(radius, 1e-6f));
    btTransform at(btQuaternion::getIdentity(), Bt(center));
    std::vector<ColliderEntry*>& found = m_impl->found;
    found.clear();
    btVector3 r(radius, radius, radius);
    m_impl->Overlap(
        btDbvtVolume::FromMM(Bt(center) - r, Bt(center) + r), layerMask, hitTriggers,
        [&](const ColliderEntry& e) { return ConvexOverlap(&sphere, at, e.shape.get(), e.pose); }, found);
    for (ColliderEntry* e : found)
        out.push_back(e->collider);
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) {
    OverlapSphere(center, radius, layerMask, hitTriggers, m_impl->checked);
    return !m_impl->checked.empty();
}

bool PhysicsWorld::CheckBox(Vector3 center, Vector3 halfExtents, int layerMask, bool hitTriggers) {
    EnsureSynced();
    Vector3 h = Vector3::Max(halfExtents, Vector3(1e-6f, 1e-6f, 1e-6f));
    btBoxShape box(Bt(h));
    box.setMargin(0);
    btTransform at(btQuaternion::getIdentity(), Bt(center));
    std::vector<ColliderEntry*>& found = m_impl->found;
    found.clear();
    m_impl->Overlap(
        btDbvtVolume::FromMM(Bt(center - h), Bt(center + h)), layerMask, hitTriggers,
        [&](const ColliderEntry& e) { return ConvexOverlap(&box, at, e.shape.get(), e.pose); }, found);
    return !found.empty();
}

} // namespace hh
