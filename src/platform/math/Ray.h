#pragma once
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

// A half-line: an origin and a unit direction. Cameras produce them from
// screen points; physics casts them.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    constexpr Ray() = default;
    // The direction is normalised (a zero direction stays zero).
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

    // The point at `distance` along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Pellmoor::Platform
