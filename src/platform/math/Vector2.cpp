/*
 * Implements the 2D vector operations that need a square root, an angle, logging or the shared
 * spring step. Lengths are compared squared where possible, so roots are taken only when a vector
 * must be rescaled. Nothing is kept between calls; the spring's velocity lives in the caller's
 * variable.
 */
#include "platform/math/Vector2.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/SmoothDampStep.h"

#include <ostream>
#include <string>

namespace Pellmoor::Platform {

float& Vector2::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    default:
        Log::Error("Vector2 index " + std::to_string(index) + " is out of range (0..1); using x");
        // The fallback is a real reference, so writing through a bad index changes x.
        return x;
    }
}

float Vector2::operator[](int index) const {
    // Casting const away is sound here because the shared lookup only selects a component and
    // never writes one.
    return const_cast<Vector2&>(*this)[index];
}

Vector2 Vector2::normalized() const {
    const float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 to = target - current;
    const float sqrDist = to.sqrMagnitude();
    // The zero test prevents a division by zero below. The sign test stops a negative delta, once
    // squared, from passing as arrival; it moves away from target instead.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    // From (0, 0) towards (3, 4) with delta 2: 25 > 4, so the result is (1.2, 1.6).
    return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product supplies the sign: right to up gives 1 * 1 - 0 * 0 = 1, so +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
    // Needs a unit normal: (1, -1) against (0, 1) gives (1, 1).
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float deltaTime) {
    // An infinite speed makes the step's cap unreachable.
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampStep(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}

} // namespace Pellmoor::Platform
