/*
 * Finds exactly where a unit ray first enters a box, sphere, capsule or triangle mesh, and whether
 * an origin already lies inside a solid one. MakeRayShape must run first: it places a collider's
 * geometry in world space, and RayHit and StartsInside then pick the test for its shape. The
 * distance and normal are written only on a hit, so callers must go by the returned bool. The
 * inside tests repeat the first checks of the ray tests, so the two have to change together.
 */
#include "platform/physics/RayTests.h"

#include <cmath>

namespace hh {
namespace {
Vector3 MulT(const float* r, Vector3 v) { // local = R^T v
    return {r[0] * v.x + r[3] * v.y + r[6] * v.z, r[1] * v.x + r[4] * v.y + r[7] * v.z,
            r[2] * v.x + r[5] * v.y + r[8] * v.z};
}
Vector3 Mul(const float* r, Vector3 v) {
    return {r[0] * v.x + r[1] * v.y + r[2] * v.z, r[3] * v.x + r[4] * v.y + r[5] * v.z,
            r[6] * v.x + r[7] * v.y + r[8] * v.z};
}

// Solves t² + 2bt + cc = 0, whose leading coefficient is 1 only because d has unit length. From
// (0,0,-5) along +z at a unit sphere on the world origin: cc = 24, b = -5, h = 1, so t = 5 - 1 = 4
// and the normal is (0,0,-1).
bool RaySphere(Vector3 c, float r, Vector3 o, Vector3 d, float maxT, float& t, Vector3& n) {
    Vector3 oc = o - c;
    float cc = oc.sqrMagnitude() - r * r;
    if (cc <= 0)
        return false; // starts inside
    float b = Vector3::Dot(oc, d);
    // The origin is outside here, so a ray heading away from the centre has both roots behind it.
    if (b > 0)
        return false;
    float h = b * b - cc;
    if (h < 0)
        return false;
    // The smaller root is the entry; the larger one is where the ray leaves.
    float tt = -b - std::sqrt(h);
    if (tt < 0 || tt > maxT)
        return false;
    t = tt;
    n = (o + d * tt - c).normalized();
    return true;
}

} // namespace

bool RayBox(const RayBoxShape& s, Vector3 o, Vector3 d, const Vector3& inverse, float maxT, float& t,
            Vector3& n) {
    // Identity rows multiply out to the same values, so an unturned box takes them as they are,
    // and the ray's own inverse serves for its slabs.
    const Vector3 lo = s.aligned ? o - s.center : MulT(s.rot, o - s.center);
    const Vector3 ld = s.aligned ? d : MulT(s.rot, d);
    // t0 is the latest entry into the three slabs and t1 the earliest exit; the ray is in the box
    // only while t0 <= t1. With half extent 1, origin -5 and direction 1 on an axis, that slab
    // spans 4 to 6.
    float t0 = -1e30f, t1 = 1e30f;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        float h = s.halfExtents[a], oa = lo[a], da = ld[a];
        // A ray parallel to the slab never crosses its planes, so only its position counts.
        // Leaving before the inverse is used also keeps 0 times infinity, a NaN, out of t0 and t1.
        if (std::fabs(da) < 1e-12f) {
            if (oa < -h || oa > h)
                return false;
            continue;
        }
        float inv = s.aligned ? inverse[a] : 1.0f / da;
        float ta = (-h - oa) * inv, tb = (h - oa) * inv;
        if (ta > tb)
            std::swap(ta, tb);
        // Remembers which axis set the entry, since that face gives the normal; on a tie the
        // earlier axis stays.
        if (ta > t0) {
            t0 = ta;
            axis = a;
        }
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return false;
    }
    if (axis < 0 || t0 <= 0 || t0 > maxT)
        return false; // starts inside, or behind, or beyond reach
    t = t0;
    // The normal opposes the ray: moving towards +x, it enters through the -x face.
    float sign = ld[axis] > 0 ? -1.0f : 1.0f;
    Vector3 ln = axis == 0 ? Vector3(sign, 0, 0) : (axis == 1 ? Vector3(0, sign, 0) : Vector3(0, 0, sign));
    n = s.aligned ? ln : Mul(s.rot, ln);
    return true;
}

bool StartsInside(const RayBoxShape& s, Vector3 o) {
    const Vector3 lo = s.aligned ? o - s.center : MulT(s.rot, o - s.center);
    for (int a = 0; a < 3; ++a) {
        const float h = s.halfExtents[a], oa = lo[a];
        // Both slab planes on either side of the origin (or through it): whatever the ray's
        // direction on this axis, its entry here is not ahead of it.
        if (!(-h - oa <= 0 && h - oa >= 0))
            return false;
    }
    return true;
}

namespace {
bool RayCapsule(const RayShape& s, Vector3 o, Vector3 d, float maxT, float& t, Vector3& n) {
    Vector3 ba = s.b - s.a;
    float baba = Vector3::Dot(ba, ba);
    // Both ends coincide, and the divisions by baba below would blow up.
    if (baba < 1e-12f)
        return RaySphere(s.a, s.radius, o, d, maxT, t, n);
    Vector3 oa = o - s.a;
    float baoa = Vector3::Dot(ba, oa);
    // Starts inside: distance from the origin to the segment is under the radius.
    float u = std::fmax(0.0f, std::fmin(1.0f, baoa / baba));
    if ((o - (s.a + ba * u)).sqrMagnitude() <= s.radius * s.radius)
        return false;
    float bard = Vector3::Dot(ba, d);
    float rdoa = Vector3::Dot(d, oa);
    float oaoa = Vector3::Dot(oa, oa);
    // Quadratic for the endless cylinder around the segment, scaled by baba to avoid a division.
    // For a = (0,-1,0), b = (0,1,0), radius 0.5 and a ray from (-3,0,0) along +x: qa = 4, qb =
    // -12, qc = 35, h = 4, so tt = (12 - 2) / 4 = 2.5. qa nears zero when the ray runs along the
    // axis, which leaves only the caps.
    float qa = baba - bard * bard;
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - s.radius * s.radius * baba;
    float h = qb * qb - qa * qc;
    float found = -1;
    if (qa > 1e-12f && h >= 0) {
        float tt = (-qb - std::sqrt(h)) / qa;
        // Position along the segment, 0 at a and baba at b; beyond these the surface is a cap, not
        // the side.
        float y = baoa + tt * bard;
        if (y > 0 && y < baba)
            found = tt;
    }
    if (found < 0) {
        // The caps: whichever sphere the ray meets first.
        float ts = 0;
        // Only the caps' distances are used; the normal is worked out again below.
        Vector3 ns;
        float bestT = -1;
        if (RaySphere(s.a, s.radius, o, d, maxT, ts, ns))
            bestT = ts;
        if (RaySphere(s.b, s.radius, o, d, maxT, ts, ns) && (bestT < 0 || ts < bestT))
            bestT = ts;
        found = bestT;
    }
    if (found < 0 || found > maxT)
        return false;
    t = found;
    Vector3 p = o + d * found;
    // The normal points away from the nearest point of the segment, which serves side and caps
    // alike.
    float w = std::fmax(0.0f, std::fmin(1.0f, Vector3::Dot(p - s.a, ba) / baba));
    n = (p - (s.a + ba * w)).normalized();
    return true;
}

bool SphereHolds(Vector3 c, float r, Vector3 o) {
    return (o - c).sqrMagnitude() - r * r <= 0; // RaySphere's first test
}

bool CapsuleHolds(const RayShape& s, Vector3 o) {
    Vector3 ba = s.b - s.a;
    float baba = Vector3::Dot(ba, ba);
    if (baba < 1e-12f)
        return SphereHolds(s.a, s.radius, o);
    float u = std::fmax(0.0f, std::fmin(1.0f, Vector3::Dot(ba, o - s.a) / baba)); // as RayCapsule
    return (o - (s.a + ba * u)).sqrMagnitude() <= s.radius * s.radius;
}

bool RayMesh(const RayShape& s, Vector3 o, Vector3 d, float maxT, float& t, Vector3& n) {
    bool hit = false;
    // Shrinks with each hit, so the nearest triangle wins in any order.
    float best = maxT;
    for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
        const Vector3& v0 = s.worldVertices[static_cast<size_t>(s.triangles[i])];
        const Vector3& v1 = s.worldVertices[static_cast<size_t>(s.triangles[i + 1])];
        const Vector3& v2 = s.worldVertices[static_cast<size_t>(s.triangles[i + 2])];
        Vector3 e1 = v1 - v0, e2 = v2 - v0;
        Vector3 p = Vector3::Cross(d, e2);
        float det = Vector3::Dot(e1, p);
        // The ray lies parallel to the triangle's plane, or the triangle has no area.
        if (std::fabs(det) < 1e-12f)
            continue;
        float inv = 1.0f / det;
        Vector3 tv = o - v0;
        // u and v weigh the edges e1 and e2; the point is inside while both are at least 0 and
        // their sum at most 1.
        float u = Vector3::Dot(tv, p) * inv;
        if (u < 0 || u > 1)
            continue;
        Vector3 q = Vector3::Cross(tv, e1);
        float v = Vector3::Dot(d, q) * inv;
        if (v < 0 || u + v > 1)
            continue;
        float tt = Vector3::Dot(e2, q) * inv;
        if (tt <= 0 || tt > best)
            continue;
        best = tt;
        Vector3 fn = Vector3::Cross(e1, e2).normalized();
        // Turned to face the ray, whatever the winding of the triangle.
        n = Vector3::Dot(fn, d) > 0 ? -fn : fn;
        hit = true;
    }
    if (hit)
        t = best;
    return hit;
}
} // namespace

void MakeRayShape(const ColliderGeometry& g, RayShape& s) {
    s.shape = g.shape;
    s.box.center = g.position;
    Vector3 x = g.rotation * Vector3::right(), y = g.rotation * Vector3::up(),
            z = g.rotation * Vector3::forward();
    // The turned axes are the columns, so Mul goes from local to world and MulT back.
    const float r[9] = {x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z};
    s.box.aligned = true;
    for (int i = 0; i < 9; ++i) {
        s.box.rot[i] = r[i];
        // Indices 0, 4 and 8 are the diagonal. The comparison is exact because an aligned box
        // ignores its rotation altogether.
        s.box.aligned = s.box.aligned && r[i] == (i % 4 == 0 ? 1.0f : 0.0f);
    }
    s.box.halfExtents = g.halfExtents;
    s.radius = g.radius;
    if (g.shape == ColliderShape::Capsule) {
        Vector3 axis = g.axis == 0 ? x : (g.axis == 1 ? y : z);
        s.a = g.position - axis * g.halfLength;
        s.b = g.position + axis * g.halfLength;
    }
    // Cleared for every shape, so a reused RayShape keeps no triangles from an earlier mesh.
    s.worldVertices.clear();
    s.triangles.clear();
    if (g.shape == ColliderShape::Mesh) {
        for (const Vector3& v : g.vertices)
            s.worldVertices.push_back(g.position + g.rotation * v);
        s.triangles.assign(g.triangles.begin(), g.triangles.end());
    }
}

bool StartsInside(const RayShape& s, Vector3 origin) {
    switch (s.shape) {
    case ColliderShape::Box:
        return StartsInside(s.box, origin);
    case ColliderShape::Sphere:
        return SphereHolds(s.box.center, s.radius, origin);
    case ColliderShape::Capsule:
        return CapsuleHolds(s, origin);
    case ColliderShape::Mesh:
        return false; // hit from either side
    }
    return false;
}

bool RayHit(const RayShape& s, Vector3 origin, Vector3 dir, float maxT, float& t, Vector3& normal) {
    switch (s.shape) {
    case ColliderShape::Box: {
        // A zero component gives an infinity here, which RayBox skips before reading it.
        const Vector3 inverse(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
        return RayBox(s.box, origin, dir, inverse, maxT, t, normal);
    }
    case ColliderShape::Sphere:
        return RaySphere(s.box.center, s.radius, origin, dir, maxT, t, normal);
    case ColliderShape::Capsule:
        return RayCapsule(s, origin, dir, maxT, t, normal);
    case ColliderShape::Mesh:
        return RayMesh(s, origin, dir, maxT, t, normal);
    }
    return false;
}

} // namespace hh
