#pragma once

// What the sources of PhysicsWorld share: its Bullet world, the entries it keeps for every
// collider and rigid body, and the scratch lists that keep a steady frame from allocating.
// Only the physics sources include it.
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayTests.h"
#include "platform/physics/RayTree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace hh {

class Component;
class GameObject;
class Transform;

namespace physics_detail {

inline btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 Hh(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion Bt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion Hh(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb);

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

// A primitive collider's own settings (centre and dimensions), which change its shape without its
// transform changing.
struct LocalParams {
    float v[7] = {0, 0, 0, 0, 0, 0, 0};
    bool operator==(const LocalParams& o) const { return std::equal(v, v + 7, o.v); }
};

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

} // namespace physics_detail

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btDbvt tree;  // every live collider, for the overlap queries and the trigger pairs
    RayTree rays; // the same colliders, for the ray queries
    // Scratch of RaycastFan, one entry per ray that can hit anything.
    physics_detail::NearestHit fanRays[physics_detail::kFanLot];
    Vector3 fanInverses[physics_detail::kFanLot];
    float fanBests[physics_detail::kFanLot];
    int fanIndex[physics_detail::kFanLot]; // of each such ray among the directions
    btVector3 gravity{0, -9.81f, 0};

    std::vector<std::unique_ptr<physics_detail::ColliderEntry>> colliders; // by slot
    std::vector<std::unique_ptr<physics_detail::BodyEntry>> bodies;        // by slot; null when free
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
    std::vector<physics_detail::ColliderEntry*> found;
    std::vector<Collider*> checked;
    std::vector<int> members;
    std::vector<btTransform> local;
    std::vector<const btCollisionShape*> shapes;
    std::vector<Component*> targets;
    std::vector<physics_detail::Contact> ended, current;
    std::vector<physics_detail::Contact> triggers, prevTriggers, collisions, prevCollisions;

    ~Impl();

    void Queue(int slot);
    // Every collider on `t` or below it.
    void QueueSubtree(const Transform& t);
    static void SetMember(std::vector<int>& list, bool& flag, int slot, bool in);
    void Unlink(physics_detail::ColliderEntry& e, int slot);
    // Whether a pass over all colliders must read this one again: its settings, which code may
    // change at any time, differ from what was read. Moves and state changes are queued instead.
    bool SettingsChanged(const physics_detail::ColliderEntry& e) const;
    void Read(int slot);
    void Sync(bool full);
    void SetLive(physics_detail::ColliderEntry& e, bool live);
    void RemoveObject(physics_detail::ColliderEntry& e);
    int BodySlot(Rigidbody* rb);
    void SyncCollider(int slot, physics_detail::ColliderEntry& e);
    void SyncBody(int slot, physics_detail::BodyEntry& b);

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

    static bool Passes(const physics_detail::ColliderEntry& e, int layerMask, bool hitTriggers) {
        if (!e.live || (e.trigger && !hitTriggers))
            return false;
        int layer = e.owner->layer();
        return ((layerMask >> layer) & 1) != 0;
    }

    // Query results come in registration order.
    template <class Test>
    void Overlap(const btDbvtVolume& vol, int layerMask, bool hitTriggers, Test&& test,
                 std::vector<physics_detail::ColliderEntry*>& out) {
        ForCandidates(vol, [&](physics_detail::ColliderEntry& e) {
            if (Passes(e, layerMask, hitTriggers) && test(e))
                out.push_back(&e);
        });
        std::sort(out.begin(), out.end(),
                  [](const physics_detail::ColliderEntry* a, const physics_detail::ColliderEntry* b) {
                      return a->seq < b->seq;
                  });
    }

    void FindTriggerPairs();
    void FindCollisionPairs();
    void Dispatch(std::vector<physics_detail::Contact>& now, std::vector<physics_detail::Contact>& before,
                  bool trigger);
};

} // namespace hh
