#pragma once
#include "platform/math/Vector3.h"

#include <iosfwd>

namespace Pellmoor::Platform {

// An axis-aligned box: centre and extents (half the size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Note: the second argument is the full size, as the component engines of mobile games use it.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box to include a point or another box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on each axis (extents by half of it).
    void Expand(float amount);
    void Expand(const Vector3& amount);

    // Inclusive of the faces.
    bool Contains(const Vector3& point) const;
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
    // Ray test (slab method). On a hit, distance is along the unit direction
    // from origin to the entry point (0 when origin is inside).
    bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }
};

// Debug text, e.g. for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Bounds& v);

} // namespace Pellmoor::Platform
