/*
 * Pins down the rotation conventions and the edge cases of the quaternion type. Most results are
 * judged by where they send known vectors or by whether two quaternions describe the same turn,
 * because q and -q are the same rotation and raw components would be misleading. The early cases
 * fix the turning sense and the Euler order, and the later ones use Euler as a trusted reference
 * for looking, blending and stepping. If an early case fails, failures further down may only be
 * its consequences.
 */
#include "platform/math/Quaternion.h"

#include "math/MathTestHelpers.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

using namespace Pellmoor::Platform;
using MathTest::Near;
using MathTest::SameRotation;

TEST(Quaternion, EulerTurnsTheLeftHandedWay) {
    // Positive yaw turns forward to the right, positive pitch tips forward down and positive roll
    // lifts right to up. A sign error on one axis shows up in its own line.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, -90, 0) * Vector3::forward(), Vector3::left()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 180, 0) * Vector3::forward(), Vector3::back()));
    EXPECT_TRUE(Near(Quaternion::identity() * Vector3(1, 2, 3), Vector3(1, 2, 3)));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 5}, {80, -35, 200}, {10, 0, -90}};
    for (const Vector3& e : angles) {
        // Quaternion products apply from right to left, so this turns about Z first, then X, then
        // Y, all about the fixed world axes.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed, 1e-3f)) << testing::PrintToString(e);
    }
    // Order matters: pitch before yaw sends forward down (yaw first would leave it right),
    // roll before yaw sends up to forward (yaw first would leave it left).
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down()));
    // Rolling 90 first carries up to left, and yawing 90 then carries left to forward.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward()));
}

TEST(Quaternion, EulerAnglesReadBackExactlyForOrdinaryAngles) {
    // Pitch strictly inside (-90, 90): the angles are unique, read back in [0, 360).
    const Vector3 angles[] = {
        {0, 0, 0},      {10, 20, 30},   {-10, -20, -30}, {45, 180, 270}, {89, 10, 20},   {-89, 300, 5},
        {30, 359.5f, 0}, {0, 90, 0},    {0, 0, 180},     {60, 270, 90},  {-45, 135, 225}, {5, -170, 350},
        {0.25f, 0.5f, 0.75f}, {-0.5f, 0, 0},
    };
    // Repeat wraps the input into the range that is read back: -10 becomes 350 and -170 becomes
    // 190. The difference is a plain one, so an angle of 0 that read back as 359.9999 would fail
    // here.
    for (const Vector3& e : angles) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            // The upper bound is strict because a tiny negative angle plus 360 can round to
            // exactly 360 in a float.
            EXPECT_LT(back[axis], 360.0f);
            EXPECT_NEAR(back[axis], Mathf::Repeat(e[axis], 360.0f), 1e-3f)
                << "axis " << axis << " of " << testing::PrintToString(e) << " read " << testing::PrintToString(back);
        }
    }
}

TEST(Quaternion, EulerAnglesGiveAnEquivalentRotationEverywhere) {
    // Gimbal lock (pitch +-90) and pitch beyond 90 have other representations;
    // what counts is that the angles read back rebuild the same rotation.
    const Vector3 angles[] = {
        {90, 0, 0},    {90, 30, 0},  {90, 0, 30},   {90, 45, 45},   {-90, 10, 20},  {270, 50, -60},
        {89.99f, 10, 20}, {-89.99f, 200, 100}, {120, 40, 10}, {180, 0, 0}, {180, 90, 90}, {-135, 10, 350},
        {359.99f, 0.01f, 0}, {45, 45, 45},
    };
    // The angles themselves are not compared, since several triples can stand for one turn. For
    // example (120, 40, 10) is the same rotation as (60, 220, 190): pitch is mirrored around 90,
    // and yaw and roll each gain 180.
    for (const Vector3& e : angles) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
        // The tolerance leaves room for pitches such as 89.99, where the sine is nearly flat and a
        // small rounding error becomes a larger error in the angle.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 0.01f))
            << testing::PrintToString(e) << " read " << testing::PrintToString(back);
    }
}

TEST(Quaternion, EulerAnglesAtThePoleFoldRollIntoYaw) {
    // Looking straight down (x = 90) yaw and roll turn about the same line:
    // only y - z matters, and it reads back as yaw with roll 0. Looking straight
    // up (x = -90) it is y + z.
    struct Case {
        Vector3 input, expected;
    };
    // With pitch 90, input (90, 0, 30) has y - z = -30, which reads back as yaw 330. With pitch
    // -90, input (-90, 10, 20) has y + z = 30, and the pitch itself reads back as 270.
    const Case cases[] = {
        {{90, 30, 0}, {90, 30, 0}},   {{90, 45, 45}, {90, 0, 0}},    {{90, 0, 30}, {90, 330, 0}},
        {{90, 100, 10}, {90, 90, 0}}, {{-90, 10, 20}, {270, 30, 0}}, {{270, 200, 70}, {270, 270, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 back = Quaternion::Euler(c.input).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // DeltaAngle measures the short way round the circle, so 359.99 against an expected 0
            // counts as 0.01 off and not as nearly a full turn.
            EXPECT_NEAR(Mathf::DeltaAngle(back[axis], c.expected[axis]), 0.0f, 2e-2f)
                << "axis " << axis << " of " << testing::PrintToString(c.input) << " read "
                << testing::PrintToString(back);
        }
    }
}

TEST(Quaternion, AngleAxisRoundTrip) {
    // The axis has length 3, so AngleAxis must normalise it. ToAngleAxis then gives back the unit
    // axis, which is why the expected value is divided by 3.
    const Quaternion q = Quaternion::AngleAxis(75, Vector3(1, 2, -2));
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, -2) / 3.0f));

    // A turn of zero has no particular axis. Callers can only count on getting a unit vector, so
    // the direction is left unchecked.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 0.0f, 1e-4f);
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-5f);

    // A zero axis cannot be normalised and yields no rotation.
    EXPECT_EQ(Quaternion::AngleAxis(40, Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
}

TEST(Quaternion, LookRotationPointsForwardAlongTheGivenDirection) {
    // The last three are the hard ones: straight or almost straight up and down, where the
    // direction is parallel to the default up vector and their cross product vanishes or nearly
    // does. The result must still be a unit quaternion that points the right way.
    const Vector3 directions[] = {
        {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, -2}, {0, -1, 0.001f}, {0, 1, 0}, {0, -5, 0},
    };
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized(), 1e-4f)) << testing::PrintToString(d);
    }
    // Up stays as upright as it can: the rotated +X has no vertical part.
    const Quaternion q = Quaternion::LookRotation(Vector3(1, 1, 1));
    EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
    // An upside-down frame would also have a level right axis, so the sign of up has to be checked
    // separately.
    EXPECT_GT((q * Vector3::up()).y, 0.0f);
    // A custom up: looking forward with up = right rolls the frame.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right()));

    // A zero vector gives no direction to look in, and the answer is identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    // Opposite pairs such as +Z to -Z have a zero cross product and so no natural axis. Any
    // perpendicular axis will do, which is why the check asks only where the direction lands.
    // Lengths differ in some pairs and must not matter.
    const Vector3 pairs[][2] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}},
        {{0, 1, 0}, {0, 1, 0}}, {{0, 3, 0}, {0, -1, 0}},
    };
    for (const auto& pair : pairs) {
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        EXPECT_TRUE(Near(q * pair[0].normalized(), pair[1].normalized()))
            << testing::PrintToString(pair[0]) << " -> " << testing::PrintToString(pair[1]);
    }
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(),
                                  Quaternion::FromToRotation(Vector3::forward(), Vector3::up())),
                90.0f, 1e-3f);
}

TEST(Quaternion, CompositionInverseAndEquality) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 5, 60);
    const Vector3 v{1, -2, 0.5f};
    // In a * b the right-hand factor b acts on the vector first.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity(), 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));

    EXPECT_EQ(a, a);
    EXPECT_EQ(a, Quaternion(-a.x, -a.y, -a.z, -a.w));  // the same rotation
    EXPECT_NE(a, b);
    // Equality must still tell a one degree turn from none, although the dot product of the two
    // quaternions is cos(0.5 degrees), about 0.99996.
    EXPECT_NE(Quaternion::identity(), Quaternion::Euler(0, 1, 0));
}

TEST(Quaternion, AngleIsPreciseForSmallAndLargeTurns) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    // For 0.05 degrees the dot product is about 1 - 0.0000001, close to the finest step a float
    // has near 1. Taking the arc cosine of it would lose the angle, so the small case guards the
    // precision.
    for (float degrees : {0.05f, 1.0f, 45.0f, 179.0f}) {
        const Quaternion b = a * Quaternion::AngleAxis(degrees, Vector3(1, 1, 0));
        EXPECT_NEAR(Quaternion::Angle(a, b), degrees, 2e-3f) << degrees;
    }
    // Angle reports the shorter way round: 270 degrees one way is 90 the other.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
}

TEST(Quaternion, SlerpFollowsTheShortArc) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // Slerp clamps t to the end, while SlerpUnclamped runs on along the same arc, so t = 2 over 90
    // degrees gives 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));

    // 270 degrees one way is 90 the other: the midpoint is at -45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0)));
    // A sign-flipped end is the same rotation and gives the same path.
    const Quaternion flipped{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, flipped, 0.5f), Quaternion::Euler(0, 45, 0)));

    // Lerp (normalised) agrees at the ends and stays unit length.
    const Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    // A plain average of these two unit quaternions has length cos(22.5 degrees), about 0.92, so
    // Lerp has to normalise its result.
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(mid, Quaternion::Euler(0, 45, 0), 1e-2f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 1.5f), b));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheDelta) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 100, 0);
    const Quaternion step = Quaternion::RotateTowards(from, to, 30);
    // The two angles add up to the full 100, which shows that the step lies on the short arc and
    // not merely 30 degrees away in some other direction.
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 70.0f, 1e-3f);
    // A step larger than the remaining angle stops at the target, and a remaining angle of zero
    // must not lead to a division by zero.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500), to));
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
}

TEST(Quaternion, NormalizeFallsBackToIdentity) {
    // The length is sqrt(8), so each 2 becomes 2 / 2.828 = 0.7071.
    const Quaternion n = Quaternion::Normalize(Quaternion(0, 2, 0, 2));
    EXPECT_NEAR(n.y, 0.70710678f, 1e-6f);
    EXPECT_NEAR(n.w, 0.70710678f, 1e-6f);
    // Four zeros have no direction to keep, so the in-place form sets identity, which leaves a
    // usable rotation.
    Quaternion zero{0, 0, 0, 0};
    zero.Normalize();
    EXPECT_EQ(zero, Quaternion::identity());
}
