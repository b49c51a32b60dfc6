/*
 * Supplies by-value arithmetic on pairs of floats and the length-based helpers built on it.
 * Lengths go through sqrMagnitude, which avoids the square root when only comparison is needed.
 */
#pragma once
// Two-component float vector (screen positions, UVs, stick axes).

#include "engine/core/mathf.h"

namespace ks {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        const float m = magnitude();
        // Vectors no longer than 1e-5 become zero instead of being divided by a tiny length; {3,
        // 4} becomes {0.6, 0.8}.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamping prevents extrapolation: from 0 to 10, a t of 1.5 gives 10.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float m = v.magnitude();
        // Shortens but never lengthens, keeping the direction: {6, 8} has length 10, so a limit of
        // 5 halves it to {3, 4}.
        return m > maxLength ? v * (maxLength / m) : v;
    }
};

// Lets the scalar stand on the left as well.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace ks
