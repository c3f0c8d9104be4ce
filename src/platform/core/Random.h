#pragma once
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace Pellmoor::Platform {

// A portable pseudo-random generator (xoshiro128**, seeded through
// splitmix64): the same seed gives the same sequence on every machine and
// compiler. Only exact IEEE operations (no library trigonometry) turn the raw
// numbers into floats, vectors and rotations, so those repeat exactly too.
// Tests and tools may keep their own; the game uses the shared one in Random.
class RandomState {
public:
    explicit RandomState(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);

    // The next raw 32-bit number.
    uint32_t NextUInt();
    // 0..1, both ends included.
    float value();
    // minInclusive .. maxExclusive - 1, uniformly; minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Between min and max, both ends included (either order).
    float Range(float min, float max);
    // A point inside or on the unit circle / sphere, uniformly.
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    // A point on the unit sphere, uniformly.
    Vector3 onUnitSphere();
    // A uniformly random rotation.
    Quaternion rotation();
    // A colour with hue, saturation, value and alpha each picked in its range.
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f, float saturationMax = 1.0f,
                   float valueMin = 0.0f, float valueMax = 1.0f, float alphaMin = 1.0f, float alphaMax = 1.0f);

    bool operator==(const RandomState&) const = default;

private:
    uint32_t _s[4] = {};
};

// The engine-wide generator. It starts seeded from the system's entropy;
// InitState (the --seed option, tests) makes a run reproducible. Main thread only.
class Random final {
public:
    Random() = delete;

    static void InitState(uint64_t seed);
    static void SeedFromEntropy();
    // Save and restore the whole generator (e.g. to replay a section).
    static RandomState GetState();
    static void SetState(const RandomState& state);

    static float value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float min, float max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f);
};

} // namespace Pellmoor::Platform
