/*
 * Pins down the random generator, both as a local RandomState and as the shared Random. Some
 * checks demand exact numbers, since replaying a seed depends on them; others draw thousands of
 * values and test bounds and spread. Because the seeds are fixed, the statistical checks give the
 * same result on each run. The order of draws matters throughout: each call advances the state, so
 * two generators match only while they receive the same calls.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using namespace Pellmoor::Platform;

TEST(RandomState, SequenceIsFixedForASeed) {
    // xoshiro128** seeded through splitmix64: these numbers must never change,
    // or recorded --seed runs stop replaying.
    RandomState a(12345);
    const uint32_t expected[] = {0x89f4befdu, 0x94e95a78u, 0x7a8293bcu, 0xf0f3ccf8u, 0x4b9122d4u};
    for (uint32_t e : expected) EXPECT_EQ(a.NextUInt(), e);

    // Seed zero needs its own check: xoshiro never leaves an all-zero state, so the seeding step
    // has to spread zero into something else.
    RandomState zero(0);
    EXPECT_EQ(zero.NextUInt(), 0xdec9045du);
    EXPECT_EQ(zero.NextUInt(), 0x9a089d75u);
}

TEST(RandomState, SameSeedSameSequenceDifferentSeedDifferent) {
    RandomState a(99);
    RandomState b(99);
    RandomState c(100);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const float va = a.value();
        EXPECT_EQ(va, b.value());
        EXPECT_EQ(a.Range(-50, 50), b.Range(-50, 50));
        EXPECT_EQ(a.onUnitSphere(), b.onUnitSphere());
        // c draws once per round while a and b draw more, so it differs in position as well as in
        // seed. A few chance matches are allowed for by the limit of 90 in 100.
        if (va != c.value()) ++differences;
    }
    EXPECT_GT(differences, 90);
    // Compares the states themselves, so both have also consumed the same number of draws.
    EXPECT_EQ(a, b);
    // Reseeding after use must wipe out what the earlier draws left behind.
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a, b);
}

TEST(RandomState, IntRangeExcludesTheUpperBound) {
    RandomState random(1);
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 3}, {-5, -2}, {-2, 2}, {10, 11}, {0, 2}};
    for (const Case& c : cases) {
        std::vector<int> counts(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < 3000; ++i) {
            const int v = random.Range(c.min, c.max);
            // These two asserts also guard the index below, which is valid only for min <= v <
            // max.
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            // Shifted by the minimum so that negative ranges index from zero: for -5..-2, the
            // value -5 lands in slot 0.
            ++counts[static_cast<size_t>(v - c.min)];
        }
        // Every value turns up, in roughly equal numbers.
        const int fair = 3000 / static_cast<int>(counts.size());
        for (int n : counts) {
            EXPECT_GT(n, fair * 8 / 10) << c.min << ".." << c.max;
            EXPECT_LT(n, fair * 12 / 10) << c.min << ".." << c.max;
        }
    }
    // An empty or reversed range has no valid result under the exclusive rule, so the first
    // argument is returned.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, -3), 5);
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int, so the span must not
        // be computed in signed arithmetic.
        const int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(RandomState, FloatRangeStaysWithinInclusiveBounds) {
    RandomState random(2);
    float lowest = 1e9f;
    float highest = -1e9f;
    float reversedLowest = 1e9f;
    float reversedHighest = -1e9f;
    double sum = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);
        sum += v;
        const float r = random.Range(-2.5f, 7.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 7.0f);
        // Float bounds may come in either order, unlike the int version, which returns its first
        // argument for a reversed range.
        const float reversed = random.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
        reversedLowest = std::fmin(reversedLowest, reversed);
        reversedHighest = std::fmax(reversedHighest, reversed);
    }
    // Staying in bounds is not enough: the draws must also come within 0.01 of both ends.
    EXPECT_LT(reversedLowest, 1.01f);
    EXPECT_GT(reversedHighest, 2.99f);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    // The standard error of the mean for 20000 uniform draws is about 0.002, so 0.01 is a wide
    // margin.
    EXPECT_NEAR(sum / count, 0.5, 0.01);
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);

    // Both ends are reachable: these seeds draw the lowest and the highest 24-bit value first.
    EXPECT_EQ(RandomState(3054910).value(), 0.0f);
    EXPECT_EQ(RandomState(19333426).value(), 1.0f);
    EXPECT_EQ(RandomState(3054910).Range(-2.5f, 7.0f), -2.5f);
    EXPECT_EQ(RandomState(19333426).Range(-2.5f, 7.0f), 7.0f);
    // The width, 6e38, is beyond the largest float of about 3.4e38; computing maximum minus
    // minimum as a float would give infinity.
    const float huge = random.Range(-3e38f, 3e38f);
    EXPECT_TRUE(std::isfinite(huge));
}

TEST(RandomState, ShapesAndRotations) {
    RandomState random(3);
    double circleSum = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 c = random.insideUnitCircle();
        ASSERT_LE(c.sqrMagnitude(), 1.0f);
        circleSum += c.magnitude();
        ASSERT_LE(random.insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(random.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = random.rotation();
        // The dot product with itself is the squared length, so this asks for a unit quaternion.
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Uniform over the disc: the mean distance from the centre is 2/3.
    EXPECT_NEAR(circleSum / 2000, 2.0 / 3.0, 0.02);

    const Color c = random.ColorHSV(0, 1, 1, 1, 1, 1, 0.5f, 0.5f);
    EXPECT_EQ(c.a, 0.5f);
    // Saturation and value are pinned to 1 and only the hue varies. Whatever the hue, the largest
    // component then equals the value.
    EXPECT_NEAR(c.maxColorComponent(), 1.0f, 1e-5f);
}

TEST(Random, SharedGeneratorReplaysFromASeed) {
    // The shared generator outlives this test, so its state is put back at the end. The checks
    // here do not stop the test on failure, so that line is reached.
    const RandomState saved = Random::GetState();
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0.0f, 100.0f));
    const int roll = Random::Range(1, 7);

    Random::InitState(42);
    // The replay must repeat the draws in their first order, ten floats and then the int.
    for (float v : first) EXPECT_EQ(Random::Range(0.0f, 100.0f), v);
    EXPECT_EQ(Random::Range(1, 7), roll);

    // The shared generator is the same algorithm as a local one.
    RandomState local(42);
    Random::InitState(42);
    // Both generators advance in step here, so each line also depends on the earlier ones having
    // used the same number of draws.
    EXPECT_EQ(Random::value(), local.value());
    EXPECT_EQ(Random::insideUnitCircle(), local.insideUnitCircle());
    EXPECT_EQ(Random::rotation(), local.rotation());

    // Restoring a state resumes its sequence.
    const RandomState mark = Random::GetState();
    const float next = Random::value();
    Random::SetState(mark);
    EXPECT_EQ(Random::value(), next);

    Random::SeedFromEntropy();
    EXPECT_NE(Random::GetState(), mark);
    Random::SetState(saved);
}
