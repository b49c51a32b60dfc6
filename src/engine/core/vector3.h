/*
 * Supplies by-value vector arithmetic and the geometry built on it: products, interpolation,
 * projection and angles. Most helpers reduce to Dot, Cross and sqrMagnitude, and several test for
 * tiny lengths before dividing, returning a fixed result in place of NaN. Angles are in degrees.
 */
#pragma once
// Three-component float vector in the game's left-handed space: x right, y up, z forward.

#include "engine/core/mathf.h"

namespace ks {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Returns a reference so a component can be written by index. Nothing is range-checked: every
    // index other than 0 and 1 selects z, so callers should keep to 0 to 2.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        const float m = magnitude();
        // Lengths up to 1e-5 give the zero vector, so callers cannot assume that the result has
        // length 1.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Operand order matters, since swapping a and b negates the result. With these axes, right x
    // up gives forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // Holds t within 0 to 1; LerpUnclamped runs past either end instead, so from 0 to 10 a t of
    // 1.5 gives 15.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 d = target - current;
        const float m = d.magnitude();
        // Returning the target itself avoids overshoot and rounding drift on arrival. The zero
        // test matters when maxDelta is negative, where the first test fails and the division
        // below would be by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        // Scales the unit direction by the step: from x 0 towards x 10 with maxDelta 3 gives x 3.
        return current + d / m * maxDelta;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float n2 = onNormal.sqrMagnitude();
        // Dividing by the squared length lets onNormal have any length: {3, 4, 0} onto {2, 0, 0}
        // is 6 / 4 = 1.5 times the normal, or {3, 0, 0}. A near-zero normal gives zero.
        return n2 < 1e-12f ? Vector3{} : onNormal * (Dot(v, onNormal) / n2);
    }
    // Removes the part along the normal, so {3, 4, 0} with normal {2, 0, 0} leaves {0, 4, 0}. A
    // near-zero normal leaves v unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    /// Unsigned angle in degrees between two directions.
    static float Angle(Vector3 a, Vector3 b) {
        // One square root of the product equals the product of both lengths.
        const float d = Mathf::Sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the cosine slightly past 1 or -1, where the arccosine is undefined,
        // hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Angle in degrees from a to b, signed by the rotation sense about axis.
    static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
        const float angle = Angle(a, b);
        // The cross product's side of the axis sets the sign: about up, forward to right is 90 and
        // right to forward is -90. A dot product of exactly 0 keeps the angle positive.
        return Dot(axis, Cross(a, b)) < 0.0f ? -angle : angle;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float m = v.magnitude();
        // Only longer vectors are scaled, so the division is skipped for a zero vector with a
        // limit of 0 or more.
        return m > maxLength ? v * (maxLength / m) : v;
    }
    // Works per component, so the result may equal neither input: {1, 5, 2} and {3, 4, 2} give {1,
    // 4, 2}.
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace ks
