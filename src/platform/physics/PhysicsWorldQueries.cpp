/*
 * Answers ray, fan, sphere and box queries against the synced colliders. Each query calls
 * EnsureSynced before it reads a tree. Rays go through the ray tree and keep their nearest hit in
 * a NearestHit, while the overlap queries take candidates from the bounds tree and settle them
 * with ConvexOverlap. The fan and overlap queries work in scratch lists held by Impl, so two of
 * them must not run at once on the same world.
 */
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace hh {

using namespace physics_detail;

namespace physics_detail {

bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
    // Bullet's GJK measures between the shapes' cores; spheres and capsules keep their radius as
    // the margin, so add the margins back.
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), r))
        return true; // the cores themselves overlap
    // Two spheres of radius 1 with centres 1.9 apart have point cores at distance 1.9, within the
    // margin sum of 2, so they overlap; at 2.5 they do not. The small tolerance lets touching
    // shapes count.
    return r.distance <= a->getMargin() + b->getMargin() + 1e-5f;
}

} // namespace physics_detail

namespace {

// No component of a ray's inverse direction is zero or beyond the ray tree's range.
Vector3 InverseOf(Vector3 d) {
    // 0.5 gives 2, while 0 gives 1e30 instead of infinity, which could turn into NaN when
    // multiplied by zero in a box test.
    auto inverse = [](float v) { return std::fabs(v) > 1e-30f ? 1.0f / v : 1e30f; };
    return {inverse(d.x), inverse(d.y), inverse(d.z)};
}

} // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    EnsureSynced();
    Impl& im = *m_impl;
    float len = direction.magnitude();
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 1e-12f) || !(maxDistance > 0) || !im.tree.m_root)
        return false;
    NearestHit ray;
    ray.origin = origin;
    // With a unit direction the ray parameter is a distance in world units, whatever length the
    // caller passed.
    ray.direction = direction / len;
    ray.inverse = InverseOf(ray.direction);
    ray.layerMask = layerMask;
    ray.hitTriggers = hitTriggers;
    // The cap also makes an infinite maxDistance finite. Test lowers the limit at each nearer hit,
    // and Report takes the final value as the distance.
    float best = std::min(maxDistance, 1e7f);
    im.rays.Walk(origin, ray.inverse, best, [&](const RayItem& it, float& limit) { ray.Test(it, limit); });
    return ray.Report(best, hit);
}

void PhysicsWorld::RaycastFan(Vector3 origin, const Vector3* directions, RaycastHit* hits, int count,
                              float maxDistance, int layerMask, bool hitTriggers) {
    EnsureSynced();
    Impl& im = *m_impl;
    // Cleared up front, so the early return and the skipped directions below leave a plain miss.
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
            // The scratch entry still holds the ray of an earlier lot or call; a leftover item
            // would pass for a hit.
            ray = NearestHit{};
            ray.origin = origin;
            ray.direction = directions[i] / len;
            ray.inverse = InverseOf(ray.direction);
            ray.layerMask = layerMask;
            ray.hitTriggers = hitTriggers;
            inverses[live] = ray.inverse;
            // Usable rays are packed together, so results need the way back: if direction 1 of 0
            // to 2 has no length, index becomes {0, 2}.
            index[live++] = i;
        }
        // The colliders near enough to the rays are gathered once; in a crowded room the rays
        // are short, so when the whole reach meets too many, half of it is tried, and so on.
        // A ray that hits something within the part gathered is done; the others walk the tree.
        float part = reach;
        // A reach of 16 is tried as 16, 8, 4, 2 and 1; after that part is 0 and each ray walks the
        // tree by itself.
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
                // The margin grows with the coordinates, as float error does: about 0.011 at 1000.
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
        // Starting from part keeps out hits beyond the gathered box, where a nearer collider might
        // have been left out.
        for (int r = 0; r < live; ++r)
            bests[r] = part;
        if (part > 0)
            im.rays.WalkGathered(origin, inverses, bests, live,
                                 [&](int r, const RayItem& it, float& limit) { rays[r].Test(it, limit); });
        for (int r = 0; r < live; ++r) {
            // A miss is final if the whole reach was gathered; otherwise the ray starts again with
            // the full reach as its limit.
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
    // Refuses negative and NaN radii but accepts zero, which the shape below raises to a tiny
    // sphere.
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
    // Zero or negative extents become a tiny box, so the bounds stay in order.
    Vector3 h = Vector3::Max(halfExtents, Vector3(1e-6f, 1e-6f, 1e-6f));
    btBoxShape box(Bt(h));
    // ConvexOverlap adds margins back around a shrunken core, which would round the corners of a
    // box with a margin.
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
