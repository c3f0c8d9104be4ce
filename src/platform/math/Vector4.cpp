/*
 * Implements the four-float vector operations that need logging, a stream or a guard against tiny
 * lengths. Lengths are tested before they divide, so degenerate input gives zero or the target
 * instead of infinities.
 */
#include "platform/math/Vector4.h"

#include "platform/core/Log.h"

#include <ostream>
#include <string>

namespace Pellmoor::Platform {

float& Vector4::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default:
        Log::Error("Vector4 index " + std::to_string(index) + " is out of range (0..3); using x");
        return x;
    }
}

float Vector4::operator[](int index) const {
    // The cast only borrows the other overload's range check; nothing is written through it.
    return const_cast<Vector4&>(*this)[index];
}

Vector4 Vector4::normalized() const {
    const float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 to = target - current;
    const float sqrDist = to.sqrMagnitude();
    // A negative step fails the second test and moves away from the target; the zero test protects
    // the division below.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& v, const Vector4& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < 1e-15f) return zero();
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

} // namespace Pellmoor::Platform
