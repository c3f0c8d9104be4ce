/*
 * Checks an axis-aligned box that is stored as a centre and half sizes but built from a centre and
 * full size. The tests go through its derived corners, growing it, containment and overlap with
 * faces counted as inside, the nearest point, and the distance at which a ray enters.
 */
#include "platform/math/Bounds.h"

#include <gtest/gtest.h>

using namespace Pellmoor::Platform;

TEST(Bounds, SizeExtentsMinMax) {
    Bounds b{Vector3(1, 2, 3), Vector3(4, 6, 8)};
    // Half of the size (4, 6, 8). The corners are the centre minus and plus this, so min x is 1 -
    // 2 = -1.
    EXPECT_EQ(b.extents, Vector3(2, 3, 4));
    EXPECT_EQ(b.size(), Vector3(4, 6, 8));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 5, 7));
    b.SetMinMax(Vector3(0, 0, 0), Vector3(2, 4, 6));
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    // The amount is added to the full size, so each face moves out by 1 and the size goes from (2,
    // 4, 6) to (4, 6, 8).
    b.Expand(2);
    EXPECT_EQ(b.size(), Vector3(4, 6, 8));
}

TEST(Bounds, EncapsulateGrowsToCoverEverything) {
    // A box of zero size still covers its centre, so the origin stays inside as it grows.
    Bounds b{Vector3::zero(), Vector3::zero()};
    b.Encapsulate(Vector3(1, -2, 3));
    b.Encapsulate(Vector3(-4, 5, 0));
    EXPECT_EQ(b.min(), Vector3(-4, -2, 0));
    EXPECT_EQ(b.max(), Vector3(1, 5, 3));
    // This box spans 9 to 11 in x and -1 to 1 in y and z, so only the max x and the min z move.
    b.Encapsulate(Bounds(Vector3(10, 0, 0), Vector3(2, 2, 2)));
    EXPECT_EQ(b.min(), Vector3(-4, -2, -1));
    EXPECT_EQ(b.max(), Vector3(11, 5, 3));
    // Encapsulating something already inside changes nothing.
    const Bounds before = b;
    b.Encapsulate(Vector3(0, 0, 1));
    EXPECT_EQ(b, before);
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    const Bounds b{Vector3::zero(), Vector3(2, 2, 2)};
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_TRUE(b.Contains(Vector3(0, 0, 0)));
    EXPECT_FALSE(b.Contains(Vector3(1.001f, 0, 0)));
    EXPECT_FALSE(b.Contains(Vector3(0, 0, -1.5f)));

    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching faces
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(0.5f, 0.5f, 0.5f), Vector3(0.1f, 0.1f, 0.1f))));
    // The boxes overlap in y and z, but x ends at 1 and starts again at 2.25. A gap on one axis is
    // enough to keep them apart.
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.5f, 0, 0), Vector3(0.5f, 5, 5))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(0, 0, 3), Vector3(1, 1, 1))));
}

TEST(Bounds, ClosestPointClampsOntoTheBox) {
    const Bounds b{Vector3(0, 1, 0), Vector3(2, 2, 2)};
    EXPECT_EQ(b.ClosestPoint(Vector3(0.5f, 1, -0.5f)), Vector3(0.5f, 1, -0.5f));  // inside
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 1, 0)), Vector3(1, 1, 0));
    // Each axis is clamped by itself to -1..1, 0..2 and -1..1.
    EXPECT_EQ(b.ClosestPoint(Vector3(-5, 10, -5)), Vector3(-1, 2, -1));
    // The nearest point is (1, 1, 0), 3 away, and the result is squared.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 1, 0)), 9.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(0, 1, 0)), 0.0f);
}

TEST(Bounds, IntersectRayReportsEntryDistance) {
    const Bounds b{Vector3(0, 0, 10), Vector3(2, 2, 2)};
    float distance = -1;
    ASSERT_TRUE(b.IntersectRay(Vector3::zero(), Vector3::forward(), distance));
    EXPECT_NEAR(distance, 9.0f, 1e-5f);
    ASSERT_TRUE(b.IntersectRay(Vector3(0, 0, 10), Vector3(1, 1, 0), distance));
    EXPECT_EQ(distance, 0.0f);  // starting inside
    ASSERT_TRUE(b.IntersectRay(Vector3(-5, 0, 10), Vector3(10, 0, 0), distance));  // unnormalised direction
    // The distance is in world units, from -5 to the face at -1. Counted in lengths of the given
    // direction it would be 0.4.
    EXPECT_NEAR(distance, 4.0f, 1e-5f);
    // No hit is reported for a box behind the start, one the ray runs beside, or a direction of
    // zero length.
    EXPECT_FALSE(b.IntersectRay(Vector3::zero(), Vector3::back(), distance));
    EXPECT_FALSE(b.IntersectRay(Vector3(5, 0, 0), Vector3::forward(), distance));
    EXPECT_FALSE(b.IntersectRay(Vector3::zero(), Vector3::zero(), distance));
}
