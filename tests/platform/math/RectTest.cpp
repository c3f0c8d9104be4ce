/*
 * Checks a rectangle stored as a corner plus a size: its derived edges, its setters, point and
 * overlap tests, and conversion to and from 0..1 coordinates. Sizes may be negative, and such
 * rectangles match nothing here unless the caller passes the flag that allows them.
 */
#include "platform/math/Rect.h"

#include "math/MathTestHelpers.h"

#include <gtest/gtest.h>

using namespace Pellmoor::Platform;
using MathTest::Near;

TEST(Rect, EdgesCentreAndSize) {
    Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.xMin(), 10.0f);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMin(), 20.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(r.size(), Vector2(30, 40));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);

    r.SetXMin(0);  // keeps xMax
    EXPECT_EQ(r, Rect(0, 20, 40, 40));
    r.SetYMax(100);  // keeps yMin
    EXPECT_EQ(r, Rect(0, 20, 40, 80));
    // SetCenter moves without resizing: with size 40 by 80, the minimum corner lands at (-20,
    // -40).
    r.SetCenter(Vector2(0, 0));
    EXPECT_EQ(r, Rect(-20, -40, 40, 80));
}

TEST(Rect, ContainsIncludesMinEdgesOnly) {
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges do not, so two rectangles
    // side by side never both claim a point on their shared edge.
    const Case cases[] = {
        {{0, 0}, true},   {{5, 2.5f}, true}, {{9.999f, 4.999f}, true}, {{10, 2}, false}, {{5, 5}, false},
        {{-0.001f, 2}, false}, {{5, -1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;

    // Its corner is (10, 5) and its size is negative, so it really spans 0..10 by 0..5.
    const Rect inverted{10, 5, -10, -5};
    EXPECT_FALSE(inverted.Contains(Vector2(5, 2)));
    EXPECT_TRUE(inverted.Contains(Vector2(5, 2), true));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));     // inside
    EXPECT_TRUE(Rect(2, 2, 1, 1).Overlaps(r));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));   // touching edge
    EXPECT_FALSE(r.Overlaps(Rect(-5, 0, 5, 5)));   // touching edge
    EXPECT_FALSE(r.Overlaps(Rect(0, 10, 5, 5)));   // touching edge
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 10, 5)));  // touching edge
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 5, 5)));
    // This one spans 5..15 on both axes and does share area, but it counts only once inverted
    // sizes are allowed.
    EXPECT_FALSE(r.Overlaps(Rect(15, 15, -10, -10)));
    EXPECT_TRUE(r.Overlaps(Rect(15, 15, -10, -10), true));
}

TEST(Rect, NormalizedCoordinates) {
    const Rect r{10, 20, 100, 50};
    EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, Vector2(0.5f, 1)), Vector2(60, 70)));
    // Out-of-range input is clamped first: (2, -1) becomes (1, 0), the corner (110, 20).
    EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, Vector2(2, -1)), Vector2(110, 20)));
    EXPECT_TRUE(Near(Rect::PointToNormalized(r, Vector2(35, 45)), Vector2(0.25f, 0.5f)));
    // A zero size would divide by zero, so the result is 0 on that axis.
    EXPECT_TRUE(Near(Rect::PointToNormalized(Rect(0, 0, 0, 0), Vector2(3, 3)), Vector2(0, 0)));
}
