#pragma once
#include <cmath>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

// The one critically damped spring step behind Mathf::SmoothDamp,
// Vector2::SmoothDamp and Vector3::SmoothDamp. V is float or a vector type;
// only the dot product differs between them, so the float form is the
// one-dimensional vector form and all three agree component for component.
// Included by the three .cpp files only, so each form is instantiated once.
namespace SmoothDampDetail {
inline float Dot(float a, float b) { return a * b; }
inline float Dot(const Vector2& a, const Vector2& b) { return Vector2::Dot(a, b); }
inline float Dot(const Vector3& a, const Vector3& b) { return Vector3::Dot(a, b); }
}  // namespace SmoothDampDetail

template <class V>
V SmoothDampStep(const V& current, const V& target, V& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    using SmoothDampDetail::Dot;
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap, accurate fit of exp(-x) for the spring's decay over the step.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // The speed cap limits how far behind the target the spring may trail,
    // measured along the whole offset (a vector is capped by length, not per axis).
    V change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = Dot(change, change);
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    const V clampedTarget = current - change;

    const V temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * exp;
    V output = clampedTarget + (change + temp) * exp;

    // Never overshoot: a step that would carry past the target lands on it and stops.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = V{};
    }
    return output;
}

}  // namespace Pellmoor::Platform
