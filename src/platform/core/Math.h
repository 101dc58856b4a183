/*
 * Defines the float value types for vectors, rotations, colours and matrices, together with the
 * scalar helpers they share. All are plain values: operators return new results and nothing is
 * allocated. Clamping, wrapping and interpolation start in Mathf and are reused by the types below
 * it. Quaternions rotate vectors directly or become matrices through TRS, and in both products the
 * right-hand operand acts first. Equality compares floats exactly, so computed values usually call
 * for a tolerance instead.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Small vector maths of our own, used everywhere (engine and game). Units: metres, degrees
// at the API (radians only inside), y up, yaw a points along (sin a, 0, cos a).
namespace hh {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;

    // NaN fails both comparisons and passes through unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Returns the target itself once it is within reach, so repeated calls settle exactly: from 0
    // to 10 in steps of 3 gives 3, 6, 9, 10. A negative maxDelta moves away from the target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta)
            return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Wraps t into [0, length).
    static float Repeat(float t, float length) {
        // floor rounds toward minus infinity, so negatives wrap upward: -30 with length 360 gives
        // 330. The clamp absorbs rounding but includes its upper bound, so a tiny negative such as
        // -1e-6 can return 360 itself. `length` must be positive.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Shortest signed difference from `current` to `target`, in degrees (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the raw difference is -340, which wraps to 20; from 10 to 350 it is 340,
        // which becomes -20.
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    // Turns the shorter way without wrapping the result: from 350 toward 10 by 15 gives 365. The
    // target comes back as passed only when the remaining turn is strictly smaller than maxDelta;
    // with exactly 20 the result is 370, the same direction.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta)
            return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    static bool Approximately(float a, float b) {
        // The tolerance is relative for large values and has a floor of 8e-6 for small ones, the
        // two meeting at magnitude 8. Around 1000 it is about 0.001.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    // Vectors no longer than 1e-5 become zero instead of being divided by a tiny length, so the
    // result is either unit length or zero.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
};
inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Vector3&) const = default;
    // There is no range check: an index other than 0 or 1 reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Follows the same rule as Vector2: too short a vector gives zero. Quaternion::LookRotation
    // relies on this to detect a missing direction.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order sets the sign: up x forward is right, while forward x up is left. The length is the
    // sine of the angle times both lengths, so parallel inputs give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: coincident points would otherwise pass
        // the first test and divide by zero below.
        if (m <= maxDelta || m == 0.0f)
            return target;
        return current + d / m * maxDelta;
    }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    // Unsigned angle between two directions, in degrees.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // A zero-length direction has no angle, so 0 is returned instead of dividing by zero.
        if (denom < 1e-15f)
            return 0.0f;
        // Rounding can put the cosine of parallel vectors just above 1, where acos would return
        // NaN; the clamp prevents that.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};
inline Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// w defaults to 0, so a point that should be moved by a matrix's translation must set w to 1, as
// MultiplyPoint does.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// Unit quaternion (x, y, z, w). Euler angles are applied z, then x, then y (roll, pitch, yaw).
struct Quaternion {
    // The defaults form the identity rotation, which is why identity() can return an empty
    // initializer.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Negating the vector part inverts only a unit quaternion; no division by the squared length
    // takes place here.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static float Angle(Quaternion a, Quaternion b);
    // For unit quaternions this is the cosine of half the angle between them. A negative value
    // means the two lie on opposite signs, which Slerp and Angle both allow for.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    // Composition is not commutative: a * b rotates by b first, then by a. Rounding drift builds
    // up over long chains, and the result is not normalized here.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        // Sharing this doubled cross product avoids building a matrix. The formula holds only for
        // unit quaternions. For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0); the sum
        // is (1, 0, 1) + (0, 0, -1) = (1, 0, 0).
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Compares components, so q and -q differ here although they rotate alike; Angle treats them
    // as equal.
    bool operator==(const Quaternion&) const = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    // Alpha is blended independently of the colour channels: halfway from clear to white is 0.5 in
    // all four.
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    bool operator==(const Color&) const = default;
};

// Column-major 4x4 matrix (m[col * 4 + row]), as OpenGL takes it.
struct Matrix4x4 {
    // Starts as identity, so code that fills a matrix must overwrite or clear each entry it does
    // not want. Matrix4x4::inverse returns this default for a singular matrix.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Arguments are row then column, the reverse of the storage order: at(0, 3), the x
    // translation, is m[12]. Indices are not checked.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;    // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const; // affine part only
    Vector3 MultiplyVector(Vector3 v) const;   // rotation and scale only
    Vector4 Multiply(Vector4 v) const;
    Matrix4x4 inverse() const;
};

} // namespace hh
