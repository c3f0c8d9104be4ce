/*
 * Holds the scalar helpers that need more than a line: saturating integer rounding, wrapping,
 * stepping, easing and power-of-two search. The angle functions rest on Repeat through DeltaAngle,
 * which gives the short way round so that linear code can do the rest. Nothing is stored here;
 * smoothing state lives in the caller's currentVelocity.
 */
#include "platform/math/Mathf.h"

#include "platform/math/SmoothDampStep.h"

namespace Pellmoor::Platform {

namespace {

// Converts an already integral float to int, saturating instead of overflowing.
int SaturatingToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is the first float above int's range; the int maximum itself has no exact float, so the
    // test is against 2^31 with >=.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

} // namespace

int Mathf::RoundToInt(float f) { return SaturatingToInt(std::nearbyint(f)); }
int Mathf::FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor wraps negative input upwards: t = -30 with length 360 gives -30 + 360 = 330. The clamp
    // catches rounding that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as passed in, not current + delta, so the value may jump by whole turns: 350
    // towards 10 gives 10 with maxDelta 30, but 355 with maxDelta 5.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    return SmoothDampStep(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    if (value > (1 << 30)) return 1 << 30;
    // Subtracting one first keeps exact powers unchanged. The shifts then fill every bit below the
    // highest: 5 becomes 4, fills to 7 and returns 8.
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

} // namespace Pellmoor::Platform
