/*
 * Tests points and other rectangles against a rectangle, and maps between points and 0..1
 * coordinates within it. Both tests can first turn flipped rectangles upright, working on copies
 * so the caller's values stay as they were. Without that step the edges are compared as stored.
 */
#include "platform/math/Rect.h"

#include "platform/math/Mathf.h"

#include <ostream>

namespace Pellmoor::Platform {

namespace {

// Sorts the edges on each axis: x 10 with width -4 becomes x 6 with width 4.
Rect Normalised(const Rect& r) {
    return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                            Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}

} // namespace

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
    const Rect r = allowInverse ? Normalised(*this) : *this;
    // Of two rectangles that meet at x = 10, only the right one claims a point on that edge.
    return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    const Rect a = allowInverse ? Normalised(*this) : *this;
    const Rect b = allowInverse ? Normalised(other) : other;
    return b.x + b.width > a.x && b.x < a.x + a.width && b.y + b.height > a.y && b.y < a.y + a.height;
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, const Vector2& normalized) {
    // With x 10 and width 20, 0.25 maps to 15.
    return {Mathf::Lerp(rect.x, rect.x + rect.width, normalized.x),
            Mathf::Lerp(rect.y, rect.y + rect.height, normalized.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rect, const Vector2& point) {
    return {Mathf::InverseLerp(rect.x, rect.x + rect.width, point.x),
            Mathf::InverseLerp(rect.y, rect.y + rect.height, point.y)};
}

std::ostream& operator<<(std::ostream& os, const Rect& v) {
    return os << "(x:" << v.x << ", y:" << v.y << ", width:" << v.width << ", height:" << v.height << ")";
}

} // namespace Pellmoor::Platform
