/*
 * Turns overlaps and Bullet contacts into trigger and collision callbacks. FindTriggerPairs tests
 * shapes found through the bounds tree, while FindCollisionPairs reads the manifolds Bullet holds;
 * both leave a list sorted by key with one Contact per pair of colliders. Dispatch walks such a
 * list in step with the one from the previous call to choose Enter, Stay or Exit, and tells both
 * sides of each pair.
 */
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace hh {

using namespace physics_detail;

void PhysicsWorld::Impl::FindTriggerPairs() {
    triggers.clear();
    for (int slot : pairSides) {
        ColliderEntry& a = *colliders[static_cast<size_t>(slot)];
        if (!a.live || (!a.trigger && !a.body))
            continue;
        Bounds bb = GeometryBounds(a.geo);
        ForCandidates(btDbvtVolume::FromMM(Bt(bb.min()), Bt(bb.max())), [&](ColliderEntry& b) {
            // Equal bodies rule out two colliders of one rigid body and also two without a body,
            // whose pointers are both null. So a pair needs a trigger and a body, on the same side
            // or not.
            if (&a == &b || !b.live || !(a.trigger || b.trigger) || a.body == b.body)
                return;
            // Each pair once: from its lower-numbered side when that side qualifies, else from b.
            bool aQualifies = a.trigger || a.body;
            bool bQualifies = b.trigger || b.body;
            // With seq 3 and 7 both qualifying, the visit from 3 keeps the pair and the visit from
            // 7 drops it. If 3 is a bodyless solid it starts no search, so 7 keeps the pair.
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
    // Dispatch needs key order, and unique merges only neighbours, so the sort comes first.
    std::sort(triggers.begin(), triggers.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
    triggers.erase(std::unique(triggers.begin(), triggers.end(),
                               [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                   triggers.end());
}

void PhysicsWorld::Impl::FindCollisionPairs() {
    collisions.clear();
    // The user index is a collider slot on static and kinematic objects and a body slot on the
    // rest. For a body, the contact's child index picks the member, since members follow compound
    // child order.
    auto entryOf = [&](const btCollisionObject* o, int childIndex) -> ColliderEntry* {
        if (o->getUserIndex2() == kStaticOrKinematic)
            return colliders[static_cast<size_t>(o->getUserIndex())].get();
        BodyEntry* b = bodies[static_cast<size_t>(o->getUserIndex())].get();
        if (!b || b->members.empty())
            return nullptr;
        // An index out of range, such as -1, falls back to the first member.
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
            // Like the break after a recorded contact, this ends the manifold, which so yields at
            // most one contact.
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
            // If body0 has seq 5 and body1 seq 2, ca belongs to body1, so the normal is flipped to
            // point from cb towards ca.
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

// Lists the components of the collider's object, then those of its rigid body's object. Comparing
// the objects keeps components from being told twice when both are the same.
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
        // Tested right before the call, since an earlier callback in this loop may have destroyed
        // the component.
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
    // A missing rigid body counts as at rest. Self falling at (0, -5, 0) onto a bodyless floor
    // gets (0, -5, 0), and the floor's side gets (0, 5, 0).
    col.relativeVelocity = va - vb;
    // An ended contact leaves point and normal at their initial values. Otherwise the normal
    // points from other towards self, hence the sign change for the b side.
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
    // With before {1-2, 1-4} and now {1-4, 3-5}, pair 1-2 has ended, 1-4 is Stay and 3-5 is Enter.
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

} // namespace hh
