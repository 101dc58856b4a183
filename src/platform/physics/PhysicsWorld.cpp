/*
 * Mirrors colliders and rigid bodies into Bullet objects and carries the result of each step back
 * to the scene. Registration gives a collider a slot and queues it; a sync brings the entries up
 * to date, and each live body gets a compound shape made of its colliders. The fixed step syncs,
 * pushes velocities in, simulates, writes poses back, syncs again and then reports contacts.
 * Collider slots are indices held in several places (the collider, the body member lists, the
 * per-transform chains), so entries are never shifted, only emptied and reused.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace hh {

using namespace physics_detail;

// Bullet's world keeps plain pointers, so everything still in it has to be taken out while the
// objects are alive.
PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies)
        if (b && b->inWorld)
            dynamics.removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c && c->objectInWorld)
            dynamics.removeCollisionObject(c->object.get());
    tree.clear();
}

// Returns the body's slot, making an entry if it has none. The scan runs to the end before a hole
// is used, because the body may sit behind it: with slots [A, empty, B], B gives 2 and a new C
// gives 1.
int PhysicsWorld::Impl::BodySlot(Rigidbody* rb) {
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

// Expects b.nextMembers to hold the slots of the colliders this body now owns, and consumes that
// list. The compound is rebuilt only when the members, their shapes or their placement changed;
// otherwise just the pose and the rotation lock are refreshed.
void PhysicsWorld::Impl::SyncBody(int slot, BodyEntry& b) {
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
        // An empty list differs from that of any live body, so coming back to life forces a
        // rebuild.
        b.members.clear();
        return;
    }
    Transform& t = rb.transform();
    btTransform bodyPose(Bt(t.rotation()), Bt(t.position()));
    // Child poses are kept relative to the body. With no rotation, a body at x = 10 and a collider
    // at x = 12 give 2, and moving both together still gives 2, so ordinary motion causes no
    // rebuild.
    btTransform inv = bodyPose.inverse();
    local.clear();
    shapes.clear();
    for (int m : members) {
        ColliderEntry& e = *colliders[static_cast<size_t>(m)];
        local.push_back(inv * e.pose);
        shapes.push_back(e.shape.get());
    }
    bool rebuild = !b.body || members != b.members || shapes != b.memberShapes;
    // Runs only when the member lists match, so both pose lists have the same length. The absolute
    // dot product treats q and -q as the same rotation; 0.99999 lets through a turn of about half
    // a degree.
    for (size_t i = 0; !rebuild && i < local.size(); ++i)
        rebuild = !(local[i].getOrigin() - b.memberLocal[i].getOrigin()).fuzzyZero() ||
                  std::fabs(local[i].getRotation().dot(b.memberLocal[i].getRotation())) < 0.99999f;
    if (rebuild) {
        // The body leaves the simulation before the compound it points to is replaced; the end of
        // the method adds it again.
        if (b.inWorld) {
            dynamics.removeRigidBody(b.body.get());
            b.inWorld = false;
        }
        b.compound = std::make_unique<btCompoundShape>();
        for (size_t i = 0; i < members.size(); ++i)
            b.compound->addChildShape(local[i], colliders[static_cast<size_t>(members[i])]->shape.get());
        // Bullet takes mass 0 to mean a static body, so the mass is kept at 0.001 or more.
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
            // The body never falls asleep, so a velocity set by code acts in the next step.
            b.body->setActivationState(DISABLE_DEACTIVATION);
            // Without this flag, adding the body to the world would overwrite its gravity, which
            // FixedStep chooses per body.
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
    // Each step then refreshes the bounds of active objects only.
    m_impl->dynamics.setForceUpdateAllAabbs(false);
}
namespace {
// The module of the world last asked for: every query looks it up, and a module lookup compares
// type names.
World* g_lookedUpWorld = nullptr;
PhysicsWorld* g_lookedUpModule = nullptr;
} // namespace

// Clears the cached lookup, which would otherwise hand out a dead module, even to a later world
// created at the same address.
PhysicsWorld::~PhysicsWorld() {
    if (g_lookedUpModule == this) {
        g_lookedUpWorld = nullptr;
        g_lookedUpModule = nullptr;
    }
}

// Only a module that was found is cached, so one added to the world later is still picked up.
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

// Only stored here; FixedStep hands it to the bodies, so it takes effect at the next step.
void PhysicsWorld::SetGravity(Vector3 g) {
    m_impl->gravity = Bt(g);
}

// Does nothing for a collider that already has a slot, so repeated calls are harmless.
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
    // Colliders on one transform form a chain with the newest at its head: slot 4 followed by slot
    // 7 leaves the map at 7, whose next is 4.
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

// A collider is detached from everything that refers to it before its entry is replaced; a rigid
// body releases its colliders, which the next full pass assigns afresh.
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
        // Contacts hold raw collider pointers, so they go from the previous lists as well as the
        // current ones before Dispatch reads them again.
        auto gone = [c](const Contact& k) { return k.ca == c || k.cb == c; };
        for (auto* list : {&im.triggers, &im.prevTriggers, &im.collisions, &im.prevCollisions})
            list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
        // The slot stays (other slots keep their indices) and is handed to the next collider.
        std::unique_ptr<ColliderEntry> dead = std::move(slot);
        // A blank entry rather than null, because loops over the colliders, like the one further
        // down, dereference every slot unchecked. Body slots do become null, and their loops test
        // for it.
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

// Rigidbody::velocity is the authority between steps: it overwrites Bullet's value before the
// simulation and receives the result, contacts included, afterwards.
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
    // Zero substeps makes Bullet advance once by exactly dt, with no time carried over or
    // interpolated.
    im.dynamics.stepSimulation(dt, 0);
    for (auto& b : im.bodies) {
        if (!b || !b->inWorld)
            continue;
        const btTransform& p = b->body->getWorldTransform();
        Transform& t = b->rb->transform();
        t.SetPositionAndRotation(Hh(p.getOrigin()), Hh(p.getRotation()));
        // Read after our own write, so that SyncBody does not take it for a teleport.
        b->writtenVersion = t.version();
        b->rb->velocity = Hh(b->body->getLinearVelocity());
        // Exponential decay does not depend on how time is divided: drag 2 over 0.02 s scales by
        // exp(-0.04), taking 10 m/s to about 9.61, as two steps of 0.01 s would.
        if (b->rb->drag > 0)
            b->rb->velocity *= std::exp(-b->rb->drag * dt);
    }
    MarkDirty();
    // Contacts are looked for at the poses the step has just produced.
    Sync(false);

    // Both kinds of pairs are found before any is dispatched, so what a trigger handler moves does
    // not alter this step's collisions.
    im.FindTriggerPairs();
    im.FindCollisionPairs();
    im.Dispatch(im.triggers, im.prevTriggers, true);
    im.Dispatch(im.collisions, im.prevCollisions, false);
    // Handlers may have moved or changed objects, so the next query has to sync first.
    MarkDirty();
}

} // namespace hh
