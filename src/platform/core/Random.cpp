/*
 * Implements the generator and the shared instance behind Random. Seeding expands one 64-bit
 * number into four state words, NextUInt advances them, and the other draws are built on it. The
 * order and number of draws are part of the reproducible sequence, so changing either alters every
 * later result for a given seed.
 */
#include "platform/core/Random.h"

#include "platform/core/Log.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <random>
#include <string>

namespace Pellmoor::Platform {

namespace {

// Advances the caller's state and returns a scrambled copy of it, so repeated calls give different
// words from one seed.
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 31, since a shift by 32 is undefined.
constexpr uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t EntropySeed() {
    try {
        std::random_device device;
        const uint64_t high = device();
        const uint64_t low = device();
        // The two 32-bit draws fill separate halves of the seed.
        return (high << 32) ^ low;
    } catch (const std::exception& e) {
        Log::Error(std::string("Random: no system entropy (") + e.what() + "); seeding from the clock");
        return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
}

// Seeded from entropy at first use, even when that use is InitState, which then overwrites the
// state.
RandomState& Shared() {
    static RandomState state(EntropySeed());
    return state;
}

} // namespace

void RandomState::Seed(uint64_t seed) {
    uint64_t sm = seed;
    const uint64_t a = SplitMix64(sm);
    const uint64_t b = SplitMix64(sm);
    _s[0] = static_cast<uint32_t>(a);
    _s[1] = static_cast<uint32_t>(a >> 32);
    _s[2] = static_cast<uint32_t>(b);
    _s[3] = static_cast<uint32_t>(b >> 32);
    // The generator must never sit in the all-zero state.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

uint32_t RandomState::NextUInt() {
    // The result comes from the old state, so it must be taken before the words are mixed. The
    // updates below also depend on their order, as each reads words changed by earlier ones.
    const uint32_t result = RotateLeft(_s[1] * 5u, 7) * 9u;
    const uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = RotateLeft(_s[3], 11);
    return result;
}

float RandomState::value() {
    // 24 random bits spread over 0..1 inclusive; exact in double, then rounded once.
    return static_cast<float>(static_cast<double>(NextUInt() >> 8) / 16777215.0);
}

int RandomState::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without a draw and leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The subtraction is done in 64 bits because the full int range would overflow an int; the
    // span still fits in 32 bits.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased for every span.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        // This is 2^32 modulo span: for a span of 6 it is 4, so low words 0 to 3 are redrawn. It
        // is always below span, so the outer test can skip the division in most cases.
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    // The high word is the offset: with span 6, a draw of 2^31 gives a product of 3 * 2^32 and
    // therefore offset 3.
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(product >> 32));
}

float RandomState::Range(float min, float max) {
    const double t = value();
    const float result = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    // Rounding to float could step just past an end, so the result is clamped; lo and hi also
    // cover reversed bounds.
    return result < lo ? lo : (result > hi ? hi : result);
}

Vector2 RandomState::insideUnitCircle() {
    for (;;) {
        // Braces evaluate left to right, so x gets the first draw on every compiler. Points in the
        // corners of the square are rejected, which keeps the density even but makes the number of
        // draws vary.
        const Vector2 p{value() * 2.0f - 1.0f, value() * 2.0f - 1.0f};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomState::insideUnitSphere() {
    for (;;) {
        const Vector3 p{value() * 2.0f - 1.0f, value() * 2.0f - 1.0f, value() * 2.0f - 1.0f};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomState::onUnitSphere() {
    for (;;) {
        const Vector3 p{value() * 2.0f - 1.0f, value() * 2.0f - 1.0f, value() * 2.0f - 1.0f};
        const float sqr = p.sqrMagnitude();
        // Very short vectors are rejected too, since dividing by a length near zero would magnify
        // rounding errors.
        if (sqr > 1e-4f && sqr <= 1.0f) return p / std::sqrt(sqr);
    }
}

Quaternion RandomState::rotation() {
    // Uniform in the 4D ball, pushed out onto the unit sphere: a uniform rotation.
    for (;;) {
        const Quaternion q{value() * 2.0f - 1.0f, value() * 2.0f - 1.0f, value() * 2.0f - 1.0f,
                           value() * 2.0f - 1.0f};
        const float sqr = Quaternion::Dot(q, q);
        if (sqr > 1e-4f && sqr <= 1.0f) {
            const float inv = 1.0f / std::sqrt(sqr);
            return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
        }
    }
}

Color RandomState::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                            float valueMax, float alphaMin, float alphaMax) {
    // Separate statements fix the order of the draws; as function arguments their order would be
    // unspecified. Alpha uses a draw even when its two bounds are equal.
    const float h = Range(hueMin, hueMax);
    const float s = Range(saturationMin, saturationMax);
    const float v = Range(valueMin, valueMax);
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Range(alphaMin, alphaMax);
    return c;
}

void Random::InitState(uint64_t seed) { Shared().Seed(seed); }
void Random::SeedFromEntropy() { Shared().Seed(EntropySeed()); }
RandomState Random::GetState() { return Shared(); }
void Random::SetState(const RandomState& state) { Shared() = state; }

float Random::value() { return Shared().value(); }
int Random::Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
Vector2 Random::insideUnitCircle() { return Shared().insideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return Shared().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Shared().onUnitSphere(); }
Quaternion Random::rotation() { return Shared().rotation(); }
Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    return Shared().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin, alphaMax);
}

} // namespace Pellmoor::Platform
