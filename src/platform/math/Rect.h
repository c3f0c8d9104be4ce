#pragma once
#include "platform/math/Vector2.h"

#include <iosfwd>

namespace Pellmoor::Platform {

// An axis-aligned 2D rectangle: position (x, y) of its minimum corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    static constexpr Rect zero() { return {}; }

    // Edges: xMin is x and xMax is x + width (so they swap for a negative width).
    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    // Setters move one edge and keep the opposite one in place.
    constexpr void SetXMin(float value) { const float max = x + width; x = value; width = max - value; }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMin(float value) { const float max = y + height; y = value; height = max - value; }
    constexpr void SetYMax(float value) { height = value - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr void SetCenter(const Vector2& c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }

    // Min edges inclusive, max edges exclusive. With allowInverse a rectangle
    // of negative size is normalised first; otherwise it contains nothing.
    bool Contains(const Vector2& point, bool allowInverse = false) const;
    // True when the interiors overlap (touching edges do not count).
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    // Point at normalised coordinates (0..1 each, clamped) inside the rectangle, and back.
    static Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized);
    static Vector2 PointToNormalized(const Rect& rect, const Vector2& point);

    constexpr bool operator==(const Rect&) const = default;
};

// Debug text, e.g. for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Rect& v);

} // namespace Pellmoor::Platform
