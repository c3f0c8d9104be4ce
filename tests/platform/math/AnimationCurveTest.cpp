/*
 * Checks how AnimationCurve stores its keys and evaluates between them. Keys are kept sorted by
 * time with no time used twice, and adding, moving or removing a key has to preserve that. Between
 * two keys the value follows a cubic Hermite segment, which is compared with a separate
 * implementation here, and outside them it holds the end values. Bad input is expected to log an
 * error and leave the curve as it was.
 */
#include "platform/math/AnimationCurve.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Pellmoor::Platform;

namespace {

// Reads the keys in stored order, so one comparison covers sorting, count and dropped duplicates.
std::vector<float> Times(const AnimationCurve& curve) {
    std::vector<float> times;
    for (const Keyframe& k : curve.keys()) times.push_back(k.time);
    return times;
}

// Cubic Hermite written out independently of the curve.
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    // Tangents are slopes per unit of time. Multiplying by `dt` turns them into slopes over `s`,
    // which runs from 0 to 1 whatever the spacing of the keys.
    const float p0 = a.value, m0 = a.outTangent * dt, p1 = b.value, m1 = b.inTangent * dt;
    const float c = m0;
    const float d = p0;
    const float aa = 2 * p0 + m0 - 2 * p1 + m1;
    const float bb = -3 * p0 - 2 * m0 + 3 * p1 - m1;
    // At s = 0 this leaves `d`, the first value. At s = 1 the four coefficients add up to `p1`,
    // the second value.
    return ((aa * s + bb) * s + c) * s + d;
}

} // namespace

// A three-key curve with uneven spacing and non-zero tangents.
class AnimationCurveShape : public testing::Test {
protected:
    // The keys are given out of order, at times 2, 0 and 5, so sorting is tested as well. A
    // Keyframe takes time, value, in-tangent and out-tangent.
    AnimationCurve curve{{Keyframe(2.0f, 4.0f, 0.0f, 1.5f), Keyframe(0.0f, 1.0f, 0.0f, -2.0f),
                          Keyframe(5.0f, -1.0f, 0.5f, 0.0f)}};
};

TEST_F(AnimationCurveShape, KeysAreSortedAndHitExactly) {
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 2, 5}));
    EXPECT_EQ(curve.length(), 3);
    for (const Keyframe& k : curve.keys()) EXPECT_FLOAT_EQ(curve.Evaluate(k.time), k.value) << k.time;
}

TEST_F(AnimationCurveShape, HermiteSegmentsUseTheKeysTangents) {
    const auto& k = curve.keys();
    // Samples run close up to the key at time 2 from both sides, where picking the wrong segment
    // would show.
    for (float t : {0.1f, 0.5f, 1.0f, 1.9f}) EXPECT_NEAR(curve.Evaluate(t), Hermite(k[0], k[1], t), 1e-5f) << t;
    for (float t : {2.01f, 3.0f, 4.5f, 4.99f}) EXPECT_NEAR(curve.Evaluate(t), Hermite(k[1], k[2], t), 1e-5f) << t;
    // The slope leaving the first key follows its out-tangent (-2), not the chord.
    const float h = 1e-3f;
    // The chord from (0, 1) to (2, 4) has slope 1.5, well apart from -2. The tolerance allows for
    // the curve bending within the small step.
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0)) / h, -2.0f, 0.05f);
    // Arriving at the last key follows its in-tangent (0.5).
    EXPECT_NEAR((curve.Evaluate(5.0f) - curve.Evaluate(5.0f - h)) / h, 0.5f, 0.05f);
}

TEST_F(AnimationCurveShape, ClampsOutsideTheKeys) {
    EXPECT_EQ(curve.Evaluate(-10.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(-0.001f), 1.0f);
    EXPECT_EQ(curve.Evaluate(5.001f), -1.0f);
    EXPECT_EQ(curve.Evaluate(1e9f), -1.0f);
    // A time that is not a number gives the first key's value, so NaN does not spread into
    // whatever the curve drives.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(AnimationCurve, EmptySingleAndStepCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // With one key there is no segment, so its tangents of 3 have no effect.
    const AnimationCurve single{{Keyframe(1.0f, 7.0f, 3.0f, 3.0f)}};
    for (float t : {-5.0f, 1.0f, 9.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent turns the segment into a step: it holds the left value of 1 right up to
    // the next key's time, then jumps to 5.
    const AnimationCurve step{{Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)}};
    EXPECT_EQ(step.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(step.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, Factories) {
    const AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
    // The slope is (20 - 10) / (3 - 1) = 5.
    for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) EXPECT_NEAR(linear.Evaluate(t), 10 + (t - 1) * 5, 1e-4f) << t;

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_NEAR(ease.Evaluate(1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 1.0f - ease.Evaluate(1.5f), 1e-6f);  // symmetric
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f / 2);                            // slow start
    // With flat tangents the segment is 3s² - 2s³. Time 0.5 of 2 is s = 0.25, so 0.1875 - 0.03125
    // = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.15625f, 1e-6f);
    for (const Keyframe& k : ease.keys()) {
        EXPECT_EQ(k.inTangent, 0.0f);
        EXPECT_EQ(k.outTangent, 0.0f);
    }

    const AnimationCurve constant = AnimationCurve::Constant(0, 4, 2.5f);
    for (float t : {-1.0f, 0.0f, 1.3f, 4.0f, 6.0f}) EXPECT_EQ(constant.Evaluate(t), 2.5f);

    // Both ends fall on the same time, which only one key may hold.
    EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 9).length(), 1);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRejectsTakenTimes) {
    AnimationCurve curve;
    // The result is the position after sorting, so the key at time 0 also gets index 0 and pushes
    // the first one up. A taken time gives -1.
    EXPECT_EQ(curve.AddKey(Keyframe(2, 0)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0, 0)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 0)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(3, 0)), 3);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 9)), -1);
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 1, 2, 3}));
    // The refused key did not overwrite the old value with 9.
    EXPECT_EQ(curve[1].value, 0.0f);

    // The simple form gives the new key the slope between its neighbours.
    AnimationCurve smooth = AnimationCurve::Linear(0, 0, 4, 8);
    const int index = smooth.AddKey(2, 2);
    EXPECT_EQ(index, 1);
    // The neighbours (0, 0) and (4, 8) give 8 / 4 = 2. The new key's own value, which lies below
    // that line, plays no part.
    EXPECT_FLOAT_EQ(smooth[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(smooth[1].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(2), 2.0f);
}

TEST(AnimationCurve, MoveKeyReordersAndResolvesCollisions) {
    AnimationCurve curve{{Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)}};
    // Moving the first key to 1.5 carries it past the key at 1, so the returned index is 1 and the
    // old index no longer refers to it.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1.5f, 10)), 1);
    EXPECT_EQ(Times(curve), (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(curve[1].value, 10.0f);

    // Moving onto another key's time keeps the old time instead.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(2, 20)), 1);
    EXPECT_EQ(Times(curve), (std::vector<float>{1, 1.5f, 2}));
    // The new value is still taken even though the time was not, and the key at time 2 is
    // untouched.
    EXPECT_EQ(curve[1].value, 20.0f);
    EXPECT_EQ(curve[2].value, 2.0f);
}

TEST(AnimationCurve, BadInputIsReportedAndHarmless) {
    AnimationCurve curve{{Keyframe(0, 0), Keyframe(1, 1)}};
    LogCapture capture;
    EXPECT_EQ(curve.MoveKey(5, Keyframe(3, 3)), -1);
    curve.RemoveKey(-1);
    // Reading past the end gives a default key and logs an error.
    EXPECT_EQ(curve[2], Keyframe());
    EXPECT_EQ(curve.AddKey(Keyframe(std::numeric_limits<float>::quiet_NaN(), 1)), -1);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_TRUE(capture.ContainsError("MoveKey"));
    EXPECT_TRUE(capture.ContainsError("RemoveKey"));
    // One error each from MoveKey, RemoveKey, the index past the end and the NaN time.
    EXPECT_EQ(capture.ErrorCount(), 4u);

    capture.Clear();
    const AnimationCurve duplicated{{Keyframe(1, 1), Keyframe(0, 0), Keyframe(1, 5)}};
    EXPECT_EQ(Times(duplicated), (std::vector<float>{0, 1}));
    EXPECT_EQ(duplicated[1].value, 1.0f);  // the first of the duplicates stays
    EXPECT_TRUE(capture.ContainsError("second key"));

    curve.RemoveKey(0);
    EXPECT_EQ(Times(curve), (std::vector<float>{1}));
}

TEST(AnimationCurve, ManyKeysEvaluateTheRightSegment) {
    // A zig-zag of linear segments: each evaluation must pick its own segment.
    std::vector<Keyframe> keys;
    for (int i = 0; i <= 100; ++i) {
        const float value = (i % 2 == 0) ? 0.0f : 1.0f;
        // The in-tangent is the slope of the segment before and the out-tangent that of the one
        // after. Each segment's tangents then match its chord, which makes the cubic a straight
        // line.
        const float slope = (i % 2 == 0) ? 1.0f : -1.0f;
        keys.emplace_back(static_cast<float>(i), value, -slope, slope);
    }
    const AnimationCurve zigzag{keys};
    // Visits every segment at one and three quarters of its length. At t = 1.25 the line is
    // falling and the phase is 0.25, so 0.75 is expected.
    for (float t = 0.25f; t < 100.0f; t += 0.5f) {
        const float phase = t - std::floor(t);
        const bool rising = static_cast<int>(std::floor(t)) % 2 == 0;
        EXPECT_NEAR(zigzag.Evaluate(t), rising ? phase : 1.0f - phase, 1e-4f) << t;
    }
}
