#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace Pellmoor::Platform {

// Scalar helpers of the engine. Angles are in degrees unless a name says
// otherwise; time steps are always passed in (nothing here reads the clock).
class Mathf final {
public:
    Mathf() = delete;

    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), as component engines of mobile games define it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float f) { return std::fabs(f); }
    // Saturates for the most negative int instead of overflowing.
    static constexpr int Abs(int v) {
        return v >= 0 ? v : (v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v);
    }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    // The compass heading in degrees (0 ... 360, 0 along +Z, 90 along +X)
    // of a direction on the ground plane: the Euler yaw of an upright
    // rotation whose forward it is.
    static float HeadingDegrees(float x, float z) {
        const float degrees = std::atan2(x, z) * (180.0f / 3.14159265358979f);
        return degrees < 0.0f ? degrees + 360.0f : degrees;
    }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Round half to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static float Round(float f) { return std::nearbyint(f); }
    // Integer forms; NaN gives 0 and values beyond int's range saturate.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Interpolates angles in degrees along the shorter way round.
    static float LerpAngle(float a, float b, float t);

    // Wraps t into 0..length (length 0 gives 0).
    static float Repeat(float t, float length);
    // Moves t back and forth between 0 and length.
    static float PingPong(float t, float length);
    // The shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);

    // Moves current towards target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    // Same as MoveTowards, for angles in degrees, wrapping at 360.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Critically damped spring step towards target; currentVelocity carries
    // the state between calls. A deltaTime of zero or less leaves everything
    // unchanged. The result never overshoots the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float deltaTime) {
        return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }
    // Hermite ease between from and to with t clamped to 0..1.
    static float SmoothStep(float from, float to, float t);

    // Equal within a relative tolerance of 1e-6 (or a few denormals near zero).
    static bool Approximately(float a, float b);

    // False for zero and negative values.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The smallest power of two >= value (1 for values <= 1; saturates at 2^30).
    static int NextPowerOfTwo(int value);
};

} // namespace Pellmoor::Platform
