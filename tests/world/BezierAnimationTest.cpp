/*
 * Drives a quadratic curve through Start, Update and Stop and checks the sampled point after each
 * step. Update returns true on the one call that reaches the end and false before and after it, so
 * its result works as a one-time finish signal. Each case builds its own path, so no state carries
 * over.
 */
#include <gtest/gtest.h>

#include "world/BezierAnimation.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(BezierAnimationTest, FollowsTheQuadraticPathAndReportsTheEndOnce) {
    BezierAnimation path;
    path.Start({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 1.0f);
    ExpectNear(path.GetCurrentPoint(), {0, 0, 0});
    EXPECT_FALSE(path.Update(0.5f));
    ExpectNear(path.GetCurrentPoint(), {1, 1, 0});  // 0.25*s + 0.5*m + 0.25*e
    EXPECT_TRUE(path.IsPlaying());
    EXPECT_TRUE(path.Update(0.75f));  // past the end: clamped to it
    ExpectNear(path.GetCurrentPoint(), {2, 0, 0});
    EXPECT_FALSE(path.IsPlaying());
    EXPECT_FALSE(path.Update(0.1f));
    ExpectNear(path.GetCurrentPoint(), {2, 0, 0});
}

TEST(BezierAnimationTest, ZeroTimeEndsOnTheFirstUpdate) {
    // The tiny positive time must also end on an update of 0 s, so a plain test for t <= 0 would
    // not be enough.
    for (float t : {0.0f, 0.00005f, -1.0f}) {
        BezierAnimation path;
        path.Start({0, 0, 0}, {0, 5, 0}, {3, 3, 3}, t);
        EXPECT_TRUE(path.Update(0.0f)) << t;
        ExpectNear(path.GetCurrentPoint(), {3, 3, 3});
        EXPECT_FALSE(path.Update(0.0f));
    }
}

TEST(BezierAnimationTest, StopHoldsOrSkipsToTheEnd) {
    struct Case {
        bool skip;
        Vector3 expected;
    };
    for (const Case& c : {Case{false, {1, 1, 0}}, Case{true, {2, 0, 0}}}) {
        BezierAnimation path;
        path.Start({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 2.0f);
        // 1 s of 2 s is halfway: 0.5 * (1, 2, 0) + 0.25 * (2, 0, 0) = (1, 1, 0), the point a plain
        // stop must hold.
        path.Update(1.0f);
        path.Stop(c.skip);
        EXPECT_FALSE(path.IsPlaying());
        ExpectNear(path.GetCurrentPoint(), c.expected);
        EXPECT_FALSE(path.Update(1.0f));  // a stopped path changes nothing
        ExpectNear(path.GetCurrentPoint(), c.expected);
    }
}

}  // namespace
