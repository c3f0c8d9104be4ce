/*
 * Checks the scalar helpers in Mathf: angles, rounding, wrapping, interpolation, stepping towards
 * a target, damping and comparison. Most tests are tables or single calls with values worked out
 * by hand, aimed at ties, ends, negative input and numbers that do not fit. The damping tests step
 * a value over many frames instead, because SmoothDamp keeps its speed in a variable that the
 * caller hands back on each call.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

using namespace Pellmoor::Platform;

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float current, target, expected;
    };
    // The result lies above -180 and up to 180, so an exact half turn comes out as +180 whichever
    // way it was given. For 0 to 190 it is 190 - 360 = -170, and whole turns drop out, as in -720
    // to 30.
    const Case cases[] = {
        {0, 0, 0},       {10, 20, 10},     {20, 10, -10},    {350, 10, 20},   {10, 350, -20},
        {0, 180, 180},   {0, -180, 180},   {0, 540, 180},    {-720, 30, 30},  {1080, 1079, -1},
        {0, 190, -170},  {0, 179.5f, 179.5f}, {-90, 90, 180}, {45, -45, -90}, {720.5f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << "DeltaAngle(" << c.current << ", " << c.target << ")";
    }
}

// The heading of a ground direction matches the Euler yaw of the upright
// rotation that faces it, in 0 ... 360.
TEST(Mathf, HeadingDegreesIsTheYawOfAnUprightRotation) {
    for (const float yaw : {0.0f, 30.0f, 90.0f, 179.0f, 181.0f, 270.0f, 359.5f}) {
        const Vector3 forward = Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward();
        // Takes x before z. A yaw of 270 has to come back as 270 and not as -90.
        EXPECT_NEAR(Mathf::HeadingDegrees(forward.x, forward.z), yaw, 1e-3f) << yaw;
    }
    EXPECT_FLOAT_EQ(Mathf::HeadingDegrees(0.0f, -1.0f), 180.0f);
}

TEST(Mathf, RoundingIsHalfToEven) {
    struct Case {
        float input;
        int expected;
    };
    // A tie goes to the even neighbour, so 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2 again. The
    // usual rounding away from zero would fail on 0.5, 2.5 and 4.5.
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},   {2.5f, 2},  {3.5f, 4},  {4.5f, 4},  {-0.5f, 0}, {-1.5f, -2},
        {-2.5f, -2}, {-3.5f, -4}, {2.4f, 2},  {2.6f, 3},  {-2.6f, -3}, {0.0f, 0}, {1e6f + 0.5f, 1000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.input), c.expected) << "RoundToInt(" << c.input << ")";
        EXPECT_EQ(Mathf::Round(c.input), static_cast<float>(c.expected)) << "Round(" << c.input << ")";
    }
}

TEST(Mathf, IntegerConversionsSaturateAndFloorTowardsNegative) {
    // Casting a float that does not fit an int is undefined in C++, so the limits are returned
    // instead, and 0 for NaN.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::NegativeInfinity), INT_MIN);
    // A plain cast would cut towards zero and give 0 here.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    // The positive counterpart of INT_MIN does not fit an int, so the largest int stands in.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
}

TEST(Mathf, RepeatAndPingPongWrapNegativeInput) {
    EXPECT_NEAR(Mathf::Repeat(370, 360), 10, 1e-4f);
    // The result stays at or above 0 and below the length, also for negative input, where `fmod`
    // would give -10.
    EXPECT_NEAR(Mathf::Repeat(-10, 360), 350, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(3, 3), 0, 1e-6f);
    EXPECT_NEAR(Mathf::Repeat(-0.25f, 1), 0.75f, 1e-6f);
    // A length of zero gives 0 where a division would give NaN.
    EXPECT_EQ(Mathf::Repeat(5, 0), 0.0f);

    const float expected[] = {0, 1, 2, 1, 0, 1, 2};  // t = 0..6, length 2
    for (int t = 0; t < 7; ++t) EXPECT_NEAR(Mathf::PingPong(static_cast<float>(t), 2), expected[t], 1e-6f) << t;
    // One full cycle is 4 long. -1 wraps to 3, which lies on the way back, so 4 - 3 = 1.
    EXPECT_NEAR(Mathf::PingPong(-1, 2), 1, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(2.5f, 2), 1.5f, 1e-6f);
}

TEST(Mathf, LerpFamily) {
    EXPECT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, -1.0f), 0.0f);

    // Equal ends leave no range to divide by, and the result is 0.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // The range may run downwards: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_NEAR(Mathf::InverseLerp(20, 10, 12), 0.8f, 1e-6f);

    // Across the 0/360 seam LerpAngle takes the short way.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350, 10, 0.5f), 0), 0, 1e-4f);
    // The short way from 10 to 350 is -20, and a quarter of it is -5.
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.25f), 5, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, 3.0f), 90, 1e-4f);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7.0f);
    EXPECT_EQ(Mathf::MoveTowards(5, 10, -1), 4.0f);  // negative delta moves away

    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // The step of 30 is more than the 20 that remain, so the target itself is returned, 10 and not
    // 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5, 1e-4f);
}

// A damped follow stepped with a fixed deltaTime, as a component would.
class MathfSmoothDamp : public testing::Test {
protected:
    struct Run {
        std::vector<float> positions;
        float velocity = 0.0f;
        float maxSpeed = 0.0f;  // largest |step| / deltaTime seen
    };
    // Feeds each result back in as the next start and carries the speed along in `run.velocity`,
    // as SmoothDamp needs. The `maxSpeed` argument is the limit, while the field of that name
    // records what was reached.
    static Run Follow(float from, float to, float smoothTime, float deltaTime, int steps,
                      float maxSpeed = Mathf::Infinity) {
        Run run;
        float current = from;
        for (int i = 0; i < steps; ++i) {
            const float next = Mathf::SmoothDamp(current, to, run.velocity, smoothTime, maxSpeed, deltaTime);
            // Measured from the positions, so it does not depend on the speed SmoothDamp reports.
            run.maxSpeed = Mathf::Max(run.maxSpeed, std::fabs(next - current) / deltaTime);
            current = next;
            run.positions.push_back(current);
        }
        return run;
    }
};

TEST_F(MathfSmoothDamp, ConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, deltaTime;
    };
    // Includes steps far longer than the smooth time, such as 2 against 0.05, where a simple
    // integrator would overshoot or blow up.
    const Case cases[] = {
        {0, 10, 0.3f, 0.02f}, {0, 10, 0.3f, 1.0f / 60}, {10, -5, 0.5f, 0.05f},
        {0, 1, 0.1f, 0.5f},   {0, 1, 0.05f, 2.0f},      {-3, 7, 1.0f, 0.1f},
    };
    for (const Case& c : cases) {
        const Run run = Follow(c.from, c.to, c.smoothTime, c.deltaTime, 2000);
        // Multiplying by this sign lets the same two checks serve for rising and falling runs.
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        float previous = c.from;
        for (float p : run.positions) {
            ASSERT_LE((p - c.to) * direction, 0.0f) << "overshot: smoothTime " << c.smoothTime << " dt " << c.deltaTime;
            ASSERT_GE((p - previous) * direction, 0.0f) << "moved backwards";
            previous = p;
        }
        EXPECT_NEAR(run.positions.back(), c.to, 1e-3f);
        EXPECT_NEAR(run.velocity, 0.0f, 1e-2f);
    }
}

TEST_F(MathfSmoothDamp, SmoothTimeSetsPaceAndMaxSpeedCaps) {
    // After one smoothTime the classic spring has covered most of the way.
    const Run quick = Follow(0, 10, 0.3f, 0.01f, 30);
    EXPECT_GT(quick.positions.back(), 5.0f);
    EXPECT_LT(quick.positions.back(), 10.0f);

    // 500 steps of 0.02 are 10 seconds, enough for about 20 of the 100 units at the limit, so the
    // run stays far from its target throughout.
    const Run capped = Follow(0, 100, 0.3f, 0.02f, 500, 2.0f);
    EXPECT_LE(capped.maxSpeed, 2.0f * 1.001f);
    // Shows that the limit was approached, as a value that hardly moved would pass the check above
    // too.
    EXPECT_GT(capped.maxSpeed, 1.5f);
}

TEST_F(MathfSmoothDamp, FastArrivalStopsOnTheTarget) {
    // Arriving with a lot of speed would carry the spring past the target in
    // one step; it lands on the target and stops instead.
    float velocity = 50.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    // The same arrival mirrored, since the overshoot check depends on the direction of travel.
    velocity = -50.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, -1.0f, velocity, 0.3f, 0.1f), -1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST_F(MathfSmoothDamp, ZeroDeltaTimeChangesNothing) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 1.0f, velocity, 0.3f, 0.0f), 1.0f);
    // With no time passed the speed must be kept, or a paused frame would stop the motion.
    EXPECT_EQ(velocity, 3.0f);
    // A smooth time and a step of zero together invite 0 / 0, which would leave NaN in the speed
    // for good.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.0f, 0.0f), 1.0f);
    EXPECT_FALSE(std::isnan(velocity));
}

TEST_F(MathfSmoothDamp, AngleFormTakesTheShortWay) {
    float current = 350.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 500; ++i) {
        const float next = Mathf::SmoothDampAngle(current, 10.0f, velocity, 0.2f, 0.02f);
        ASSERT_GE(next, current) << "turned the long way round";
        current = next;
    }
    // The value climbs past 360 towards 370, so it is compared as an angle and not as a number.
    EXPECT_NEAR(Mathf::DeltaAngle(current, 10.0f), 0.0f, 1e-3f);
}

TEST(Mathf, SmoothStepEasesAndClamps) {
    EXPECT_EQ(Mathf::SmoothStep(0, 1, 0), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 1, 1), 1.0f);
    EXPECT_NEAR(Mathf::SmoothStep(0, 1, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f, 1e-6f);
    // At 0.75 the ease is 3 * 0.5625 - 2 * 0.421875 = 0.84375, and 10 + 8.4375 = 18.4375.
    EXPECT_NEAR(Mathf::SmoothStep(10, 20, 0.75f), 18.4375f, 1e-4f);
    EXPECT_EQ(Mathf::SmoothStep(10, 20, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::SmoothStep(10, 20, -1.0f), 10.0f);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
    // The allowed gap grows with the size of the numbers: 0.5 is nothing at a million, while
    // 0.00001 is too much at one. Near zero only a tiny fixed gap remains.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
}

TEST(Mathf, SignClampAndPowersOfTwo) {
    // Zero counts as positive, also as -0, so the result is never 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);

    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(2.5f, 0.0f, 3.0f), 2.5f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);

    struct Case {
        int value;
        bool power;
        int next;
    };
    // Zero and negative values are not powers of two, and their next power is 1. Above 1 << 30 the
    // next power would not fit an int, so the result stays at 1 << 30, below the input.
    const Case cases[] = {
        {INT_MIN, false, 1}, {-4, false, 1}, {0, false, 1}, {1, true, 1},       {2, true, 2},
        {3, false, 4},       {5, false, 8},  {1000, false, 1024}, {1024, true, 1024}, {(1 << 30) + 1, false, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.power) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    }
}
