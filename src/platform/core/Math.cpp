/*
 * Implements the quaternion and matrix operations too long for the header, as pure functions with
 * no shared state. Rotations are built from axis and angle or from a basis of three perpendicular
 * vectors, and Euler angles are read back through the matching matrix entries. RotateTowards
 * relies on Angle for the distance and on Slerp for the step, while TRS turns a quaternion into
 * matrix columns. A zero quaternion, a zero look direction and a singular matrix each give
 * identity instead of a division by zero.
 */
#include "platform/core/Math.h"

namespace hh {

// Half the angle is used because rotating a vector applies the quaternion on both sides. 90
// degrees about y gives (0, 0.707, 0, 0.707). An axis shorter than about 1e-5 normalizes to zero,
// leaving only w.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = AngleAxis(xDeg, Vector3::right());
    Quaternion qy = AngleAxis(yDeg, Vector3::up());
    Quaternion qz = AngleAxis(zDeg, Vector3::forward());
    // The rightmost factor acts first, so this order fixes the z, x, y convention that eulerAngles
    // decomposes; changing one requires changing the other.
    return qy * qx * qz;
}

Quaternion Quaternion::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f)
        return identity();
    return {x / n, y / n, z / n, w / n};
}

namespace {
// Converts a rotation matrix to a quaternion; the vectors must be perpendicular and of unit
// length. Each branch divides by s, four times the component it takes from the diagonal, and the
// tests pick a branch where that component is not close to zero. Identity has trace 3, so s = 4
// and w = 1; a half turn about y has trace -1, reaches the m11 branch and gives y = 1, w = 0.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
    // Columns are the images of x, y, z.
    float m00 = right.x, m01 = up.x, m02 = fwd.x;
    float m10 = right.y, m11 = up.y, m12 = fwd.y;
    float m20 = right.z, m21 = up.z, m22 = fwd.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
} // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    // normalized() returns zero for a too short vector, so this catches a missing direction.
    if (f.sqrMagnitude() < 1e-12f)
        return identity();
    // The operand order matters: up x forward gives +x for the default axes, and swapping them
    // would mirror the basis.
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Looking straight along `up`: any right vector will do; pick a stable one.
        r = Vector3::Cross(std::fabs(f.z) < 0.9f ? Vector3::forward() : Vector3::right(), f);
    }
    // The cross product's length shrinks with the angle between `up` and f, so it must be
    // rescaled. The second cross product needs no such step, as f and r are already perpendicular
    // unit vectors.
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries needed for the z-x-y decomposition (M = Ry * Rx * Rz).
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    // m12 equals -sin(x); rounding can push it slightly past 1, where asin would return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.26 degrees of straight up or down, y and z turn about the same axis and only
    // their combination is known. z is set to 0 and y takes the whole turn: Euler(90, 30, 10)
    // reads back as about (90, 20, 0).
    if (std::fabs(sx) > 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    } else {
        // asin covers only -90 to 90 degrees, so a steeper pitch returns as an equivalent triple:
        // Euler(100, 0, 0) reads back as about (80, 180, 180).
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    auto wrap = [](float rad) {
        float d = Mathf::Repeat(rad * Mathf::Rad2Deg, 360.0f);
        // Repeat can return 360 itself after rounding, so that value is folded to 0.
        return d >= 360.0f ? 0.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b when the dot product is negative makes the blend
    // take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the weights below would lose
    // precision, so a normalized straight blend is used instead.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

// The dot product is the cosine of half the angle, hence the doubling, and its absolute value
// treats q and -q as equal. Rotations closer than about 0.16 degrees report exactly 0.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    return d > 0.999999f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also prevents dividing by zero below. With 90 degrees to go and a limit of 30, t is 1/3; the
    // cap at 1 prevents overshooting.
    if (angle == 0.0f)
        return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    // The vector rotation formula assumes unit length; without this step a drifted quaternion
    // would distort the scale.
    Quaternion q = r.normalized();
    Vector3 cx = q * Vector3{1, 0, 0} * s.x;
    Vector3 cy = q * Vector3{0, 1, 0} * s.y;
    Vector3 cz = q * Vector3{0, 0, 1} * s.z;
    Matrix4x4 out;
    out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
    out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
    out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    // Right-handed view space looking down -z, clip z in [-1, 1] (OpenGL).
    float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 out;
    // A new matrix starts as identity, and the 1 left at (3, 3) would spoil the w computed from
    // row 3.
    for (float& v : out.m)
        v = 0;
    out.at(0, 0) = f / aspect;
    out.at(1, 1) = f;
    // With near 1 and far 3 these two entries are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3
    // gives 3 / 3 = 1.
    out.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    out.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    out.at(3, 2) = -1;
    return out;
}

// The product applies `o` first, then this matrix.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(r, k) * o.at(k, c);
            out.at(r, c) = s;
        }
    return out;
}

Vector4 Matrix4x4::Multiply(Vector4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = Multiply({p.x, p.y, p.z, 1});
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

// Agrees with MultiplyPoint only when the bottom row is (0, 0, 0, 1), as TRS builds it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Divides the adjugate, the transposed cofactors, by the determinant, which reuses four of those
// cofactors. A determinant below 1e-20 in size returns identity, so callers get no failure signal;
// a uniform scale of 1e-7, with determinant 1e-21, already falls there.
Matrix4x4 Matrix4x4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    if (std::fabs(det) < 1e-20f)
        return out;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        out.m[i] = inv[i] * invDet;
    return out;
}

} // namespace hh
