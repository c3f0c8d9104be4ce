/*
 * Implements the 3D vector operations that are too long for the header: stepping, clamping,
 * angles, projection, reflection and damping. The signed angle builds on the unsigned one, and
 * plane projection on projection onto a direction, so their small-input handling carries over.
 * Damping is the one operation with state, a velocity the caller must pass back on each step.
 */
#include "platform/math/Vector3.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/SmoothDampStep.h"

#include <ostream>
#include <string>

namespace Pellmoor::Platform {

float& Vector3::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default:
        Log::Error("Vector3 index " + std::to_string(index) + " is out of range (0..2); using x");
        // Reads and writes with a bad index both land on x.
        return x;
    }
}

float Vector3::operator[](int index) const {
    // Reuses the lookup above, which does not modify the vector, so the cast is harmless even for
    // a const object.
    return const_cast<Vector3&>(*this)[index];
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 to = target - current;
    const float sqrDist = to.sqrMagnitude();
    // Returning target itself makes arrival exact, with no rounding left over. A negative delta
    // skips the distance test and steps away from target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    // A limit of 2 turns (3, 4, 0) into (1.2, 1.6, 0); shorter vectors come back untouched.
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // Tiny or zero inputs leave here, before the division.
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // axis decides only the sign, not the size of the angle. Forward to right has the cross
    // product (0, 1, 0), so about up it reads +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < 1e-15f) return zero();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
    // scales by 6 / 4 and gives (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // Removes the part along the normal; a zero normal removes nothing and returns v.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // Unlike Project, this does not divide by the normal's length, so normal must be unit.
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Updates currentVelocity in place, ready for the next call.
    return SmoothDampStep(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

} // namespace Pellmoor::Platform
