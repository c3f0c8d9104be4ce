/*
 * Checks the two, three and four component vectors together, with the three component one as the
 * main subject and the others covering the same rules. The cases move from comparison and
 * arithmetic through directions and angles to movement over time, and end with indexing.
 * Comparison comes first because it is approximate, and nearly all later equality checks on
 * vectors lean on that.
 */
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include "math/MathTestHelpers.h"

#include <gtest/gtest.h>

using namespace Pellmoor::Platform;
using MathTest::Near;

TEST(Vector3, EqualityIsApproximate) {
    // A difference of 0.000005 still counts as equal and 0.00002 does not. Equality of vectors
    // elsewhere therefore means close enough, not bit for bit.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3 + 5e-6f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3 + 2e-5f));
    EXPECT_EQ(Vector2(1, 2), Vector2(1 + 5e-6f, 2));
    EXPECT_NE(Vector2(1, 2), Vector2(1 + 2e-5f, 2));
    EXPECT_EQ(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4 + 5e-6f));
    EXPECT_NE(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.001f));
}

TEST(Vector3, ArithmeticAndLength) {
    const Vector3 a{1, 2, 3};
    const Vector3 b{4, -5, 6};
    EXPECT_EQ(a + b, Vector3(5, -3, 9));
    EXPECT_EQ(a - b, Vector3(-3, 7, -3));
    EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * a, Vector3(2, 4, 6));
    EXPECT_EQ(a / 2.0f, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 12.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).sqrMagnitude(), 25.0f);
    // The difference is (-3, 7, -3), so the distance is sqrt(67).
    EXPECT_FLOAT_EQ(Vector3::Distance(a, b), std::sqrt(9.0f + 49.0f + 9.0f));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, -10, 18));
    // Min and Max pick per component, so the result can be a mix that equals neither input.
    EXPECT_EQ(Vector3::Min(a, b), Vector3(1, -5, 3));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(4, 2, 6));
}

TEST(Vector3, NormalizeLeavesTinyVectorsAtZero) {
    EXPECT_EQ(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f));
    // Dividing by such a small length would blow rounding noise up into a full unit direction, so
    // very short vectors become zero. Callers must be ready for a zero result.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    Vector3 v{0, 0, -7};
    v.Normalize();
    EXPECT_EQ(v, Vector3::back());
    EXPECT_EQ(Vector2(1e-7f, 0).normalized(), Vector2::zero());
    EXPECT_EQ(Vector2(-2, 0).normalized(), Vector2::left());
}

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    // Going round in the order X, Y, Z each pair gives the next axis, and swapping the operands
    // negates the result.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(Vector3, AnglesAgreeWithRotationSense) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-4f);
    // The tolerance is wider here because the arc cosine is very steep near 1: one float rounding
    // step in the cosine already moves the angle by about 0.02 degrees.
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 1, 0), Vector3(2, 2, 0)), 0.0f, 0.05f);
    // A zero vector has no direction, and the angle is defined as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);

    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    // A rotation about an axis and SignedAngle about it agree in sign.
    for (float degrees : {30.0f, -30.0f, 120.0f, -170.0f}) {
        const Vector3 axis = Vector3(0.2f, 1, -0.3f).normalized();
        // The start must lie in the plane across the axis. Otherwise the angle between the two
        // vectors would be smaller than the turn that links them.
        const Vector3 from = Vector3::ProjectOnPlane(Vector3(1, 0.5f, 2), axis);
        const Vector3 to = Quaternion::AngleAxis(degrees, axis) * from;
        EXPECT_NEAR(Vector3::SignedAngle(from, to, axis), degrees, 1e-2f);
    }

    // In two dimensions, from right towards up is positive, and Perpendicular turns the same way:
    // (2, 1) becomes (-1, 2).
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 0), Vector2(-1, 1)), 135.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2(2, 1), Vector2::Perpendicular(Vector2(2, 1))), 90.0f, 1e-3f);
}

TEST(Vector3, ProjectionAndReflection) {
    const Vector3 v{3, 4, 5};
    // Only the direction of the second vector matters, so its length of 10 does not change the
    // result, and a zero direction gives zero.
    EXPECT_EQ(Vector3::Project(v, Vector3(0, 10, 0)), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(3, 0, 5));
    // Reflection flips the part along the normal and keeps the rest, so y goes from -1 to 1 while
    // x stays.
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -2), Vector2::up()), Vector2(1, 2));
}

TEST(Vector3, LerpMoveTowardsAndClamp) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, 20, -10};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, 10, -5));
    // Lerp holds t within 0..1, so 1.5 gives the end point, whereas LerpUnclamped goes half the
    // distance beyond it.
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, 30, -15));
    EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(2, 4), 2.0f), Vector2(2, 4));

    // The third argument is the longest step allowed. A target closer than that is reached
    // exactly, and starting on the target stays put although there is no direction to move in.
    EXPECT_EQ(Vector3::MoveTowards(a, Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, a, 3), a);
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(0, 10), 4), Vector2(0, 4));

    // The length is 50, so the vector shrinks by 5 / 50 to (0, 3, 4). Vectors already within the
    // limit are left as they are.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 30, 40), 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 3, 0), 5), Vector3(0, 3, 0));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(6, 8), 1), Vector2(0.6f, 0.8f));
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    const Vector3 target{10, -4, 3};
    Vector3 current{0, 0, 0};
    // SmoothDamp reads and updates this velocity, so the same variable has to be passed on every
    // step of one movement. A fresh one per step would restart from rest each time.
    Vector3 velocity;
    const float startDistance = Vector3::Distance(current, target);
    float previousDistance = startDistance;
    for (int i = 0; i < 1000; ++i) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.3f, 0.02f);
        const float distance = Vector3::Distance(current, target);
        // The distance may only shrink, apart from a little rounding, so any overshoot or swing
        // back fails at the step where it happens.
        ASSERT_LE(distance, previousDistance + 1e-5f);
        // Straight-line approach: never past the target along the approach direction.
        ASSERT_LE(Vector3::Dot(current - target, target), 1e-4f);
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(current, target, 1e-3f));

    // A step much longer than smoothTime ends at (or a hair short of) the target, never past it.
    for (float deltaTime : {0.5f, 5.0f, 50.0f}) {
        // Each step length starts from rest with its own velocity, so one run cannot influence the
        // next.
        Vector3 v2;
        const Vector3 landed = Vector3::SmoothDamp(Vector3::zero(), target, v2, 0.1f, deltaTime);
        // Landing within 5 percent of the starting distance is enough for a single long step. The
        // sign check that follows rules out the far side.
        EXPECT_LT(Vector3::Distance(landed, target), 0.05f * target.magnitude()) << deltaTime;
        EXPECT_LE(Vector3::Dot(landed - target, target), 0.0f) << deltaTime;
    }

    // Arriving fast: lands on the target and stops rather than passing it.
    Vector3 fast{0, 0, 50};
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::zero(), Vector3::forward(), fast, 0.3f, 0.1f), Vector3::forward());
    // The velocity must be cleared too, or the next call would push the value off the target it
    // has just reached.
    EXPECT_EQ(fast, Vector3::zero());
    Vector2 fast2{-50, 0};
    EXPECT_EQ(Vector2::SmoothDamp(Vector2::zero(), Vector2::left(), fast2, 0.3f, 0.1f), Vector2::left());
    EXPECT_EQ(fast2, Vector2::zero());

    Vector2 c2{0, 0};
    Vector2 vel2;
    // 1000 steps of 0.02 are 20 seconds, ample time to cover 5 units even at the capped speed.
    for (int i = 0; i < 1000; ++i) c2 = Vector2::SmoothDamp(c2, Vector2(3, 4), vel2, 0.2f, 2.0f, 0.02f);
    EXPECT_TRUE(Near(c2, Vector2(3, 4), 1e-3f));
    // maxSpeed limits the pace: capped at 2 units/s, 5 units take over 2.5 s.
    Vector2 c3{0, 0};
    Vector2 vel3;
    for (int i = 0; i < 100; ++i) c3 = Vector2::SmoothDamp(c3, Vector2(3, 4), vel3, 0.2f, 2.0f, 0.02f);
    // 100 steps of 0.02 are 2 seconds, so at 2 units per second the value can have covered at most
    // 4 of the 5 units.
    EXPECT_LT(c3.magnitude(), 2.0f * 2.0f + 1e-3f);
}

TEST(Vector3, ConversionsAndIndexing) {
    const Vector3 v3{Vector2(1, 2), 3};
    EXPECT_EQ(v3, Vector3(1, 2, 3));
    EXPECT_EQ(v3.ToVector2(), Vector2(1, 2));
    const Vector4 v4{v3, 1};
    EXPECT_EQ(v4, Vector4(1, 2, 3, 1));
    EXPECT_EQ(v4.ToVector3(), v3);

    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[2], 3.0f);
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0f);

    // The capture has to exist before the bad reads so that their error messages are collected.
    // The valid accesses above happen earlier and do not affect the count.
    LogCapture capture;
    // An index out of range logs an error and falls back to x, below zero as well as past the end.
    EXPECT_EQ(v[3], 1.0f);
    EXPECT_EQ(Vector2(4, 5)[-1], 4.0f);
    EXPECT_EQ(Vector4(6, 7, 8, 9)[4], 6.0f);
    EXPECT_TRUE(capture.ContainsError("Vector3 index 3"));
    // Three bad reads, one per vector type, give one error each.
    EXPECT_EQ(capture.ErrorCount(), 3u);
}
