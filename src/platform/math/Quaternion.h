#pragma once
#include "platform/math/Vector3.h"

#include <iosfwd>

namespace Pellmoor::Platform {

// A rotation as a unit quaternion (x, y, z, w) in the engine's left-handed,
// Y-up world. A positive angle turns clockwise as seen from the tip of the
// axis looking back at the origin (left-hand rule): Euler(0, 90, 0) turns
// forward (+Z) to right (+X), Euler(90, 0, 0) turns forward to down (-Y).
//
// Composition: a * b applies b first, then a. Euler angles (degrees) apply Z
// first, then X, then Y: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right)
// * AngleAxis(z, forward).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Reads the rotation back as Euler angles in the convention above, each
    // in [0, 360). At x = +-90 (gimbal lock) z reads 0 and y carries the turn.
    Vector3 eulerAngles() const;

    // Rotation of angle degrees about axis (any length; zero axis gives identity).
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Angle in [0, 360] degrees and unit axis; identity gives 0 about +X.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Rotation that turns +Z onto forward and keeps +Y as close to up as it can.
    // A zero forward gives identity; an up parallel to forward picks another up.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The shortest rotation that turns from onto to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees (0..180) between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Spherical interpolation along the shorter arc; Slerp clamps t to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc, t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Unit length copy; identity for a (near) zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Composition: (a * b) * v == a * (b * v).
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Rotates a vector.
    constexpr Vector3 operator*(const Vector3& v) const {
        // v + 2w (u x v) + 2 u x (u x v), with u the vector part.
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Equal when both describe the same rotation (q and -q included).
    bool operator==(const Quaternion& o) const;
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

// Debug text, e.g. for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Quaternion& v);

} // namespace Pellmoor::Platform
