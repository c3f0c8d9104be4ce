/*
 * Provides a four-float value type whose arithmetic is mostly constexpr and inline, with the
 * guarded or logging operations left to the source file. Compound assignments and the in-place
 * forms go through the operators that return new values, so each formula stands in one place.
 * Comparison is approximate, while the arithmetic does no range or zero checks of its own.
 */
#pragma once
#include "platform/math/Vector3.h"

#include <cmath>
#include <iosfwd>

namespace Pellmoor::Platform {

// A 4D vector (shader parameters, homogeneous coordinates).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // Explicit, so a Vector3 never silently gains a w; the default 0 suits directions, and points
    // in homogeneous coordinates need 1.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w.
    constexpr Vector3 ToVector3() const { return {x, y, z}; }
    constexpr Vector2 ToVector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Index 0..3 is x, y, z, w; any other index logs an error and reads x.
    float& operator[](int index);
    float operator[](int index) const;

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Avoids the square root, so it suits comparisons: test it against the squared limit, as 25
    // against 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit length copy; zero for vectors too short to normalise.
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // Divides without a zero check; normalized() tests the length before it calls this.
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(const Vector4& o) { *this = *this + o; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { *this = *this - o; return *this; }
    constexpr Vector4& operator*=(float s) { *this = *this * s; return *this; }
    constexpr Vector4& operator/=(float s) { *this = *this / s; return *this; }
    // Approximate: equal when the squared distance is below 1e-10.
    constexpr bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Defined as the negation of the tolerant test, so a vector holding NaN is unequal even to
    // itself.
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    constexpr void Scale(const Vector4& s) { *this = Scale(*this, s); }
    // Chosen per component, so the result may equal neither input: (1, 5, 0, 0) and (2, 3, 0, 0)
    // give (1, 3, 0, 0).
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
    // Any t is accepted: from 0 to 10, t = 1.5 gives 15, where Lerp stops at 10.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    // Returns the part of v along onNormal, which need not be unit length because the result is
    // divided by its squared length; a nearly zero onNormal gives zero.
    static Vector4 Project(const Vector4& v, const Vector4& onNormal);
};

constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

// Debug text, e.g. for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector4& v);

} // namespace Pellmoor::Platform
