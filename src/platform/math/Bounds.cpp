/*
 * Implements growing, overlap, distance and ray queries for an axis-aligned box. The queries
 * derive the two corners from centre and extents and then work on each axis separately, while
 * Encapsulate merges corners and converts back through SetMinMax. SqrDistance builds on
 * ClosestPoint, so it is 0 for a point inside.
 */
#include "platform/math/Bounds.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <ostream>

namespace Pellmoor::Platform {

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) {
    extents += Vector3{amount, amount, amount} * 0.5f;
}

void Bounds::Expand(const Vector3& amount) {
    extents += amount * 0.5f;
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 aMin = min(), aMax = max();
    const Vector3 bMin = other.min(), bMax = other.max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f) return false;
    const Vector3 lo = min();
    const Vector3 hi = max();
    float tNear = -Mathf::Infinity;
    float tFar = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = dir[axis];
        // A ray parallel to this pair of faces never crosses them, so it can hit only if it starts
        // between them. Skipping the axis also avoids dividing by almost zero.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1) {
            const float swap = t0;
            t0 = t1;
            t1 = swap;
        }
        // The ray is inside the box where the intervals of the axes overlap. For a box from -1 to
        // 1 on each axis, a ray from (-3, 0, 0) along +x enters at 2 and leaves at 4.
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
        if (tNear > tFar) return false;
    }
    // A negative exit means the whole box lies behind the origin. distance is written only on a
    // hit.
    if (tFar < 0.0f) return false;
    distance = Mathf::Max(tNear, 0.0f);
    return true;
}

std::ostream& operator<<(std::ostream& os, const Bounds& v) {
    return os << "Center: " << v.center << ", Extents: " << v.extents;
}

} // namespace Pellmoor::Platform
