/*
 * Turns radius, height and axis into a Bullet capsule and answers closest-point queries for it.
 * Both paths go through Scaled, so the shape and the queries agree on the world-space size. The
 * setters refuse bad values with a log entry and call ShapeChanged only after storing a good one.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.PELLMOOR_FIELD_AS("radius", _radius)
        .PELLMOOR_FIELD_AS("height", _height)
        .PELLMOOR_FIELD_AS("direction", _direction);
}

void CapsuleCollider::SetRadius(float value) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0) || !std::isfinite(value)) {
        Log::Error("CapsuleCollider: radius must be a finite number of at least 0 (got " + std::to_string(value) + ")");
        return;
    }
    _radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        Log::Error("CapsuleCollider: height must be a finite number of at least 0 (got " + std::to_string(value) + ")");
        return;
    }
    _height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    if (value < 0 || value > 2) {
        Log::Error("CapsuleCollider: direction must be 0 (X), 1 (Y) or 2 (Z) (got " + std::to_string(value) + ")");
        return;
    }
    _direction = value;
    ShapeChanged();
}

namespace {
struct Dimensions {
    int axis;
    float radius;
    float halfSegment;  // half the length of the straight part
};
// Radius 0.5 and height 2 at scale 1 leave a half segment of 1 - 0.5 = 0.5. Along Y with scale (2,
// 1, 1) the radius becomes 1 and the segment 0, a sphere.
Dimensions Scaled(float radius, float height, int direction, const Vector3& s) {
    Dimensions d;
    // The direction is also a reflected field, so a value that did not pass SetDirection falls
    // back to Y here.
    d.axis = (direction >= 0 && direction <= 2) ? direction : 1;
    const float a[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const float radial = std::max(a[(d.axis + 1) % 3], a[(d.axis + 2) % 3]);
    d.radius = std::max(std::fabs(radius) * radial, 1e-4f);
    const float length = std::fabs(height) * a[d.axis];
    d.halfSegment = std::max(0.0f, length * 0.5f - d.radius);
    return d;
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& lossyScale) {
    const Dimensions d = Scaled(_radius, _height, _direction, lossyScale);
    // Bullet's capsules take the distance between the cap centres, not the full height.
    const float segment = d.halfSegment * 2.0f;
    if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, segment);
    if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, segment);
    return std::make_unique<btCapsuleShape>(d.radius, segment);
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
    Transform* t = transform();
    if (!t) return position;
    const Dimensions d = Scaled(_radius, _height, _direction, t->lossyScale());
    const Quaternion rot = t->rotation();
    const Vector3 c = t->TransformPoint(center());
    Vector3 axis;
    axis[d.axis] = 1.0f;
    const Vector3 worldAxis = rot * axis;
    // Finds the nearest point of the middle segment; the clamp makes positions beyond an end
    // measure from that cap's centre.
    const float along = std::clamp(Vector3::Dot(position - c, worldAxis), -d.halfSegment, d.halfSegment);
    const Vector3 onSegment = c + worldAxis * along;
    const Vector3 off = position - onSegment;
    // Points inside return unchanged, which also keeps a zero offset from being normalised below.
    if (off.sqrMagnitude() <= d.radius * d.radius) return position;
    return onSegment + off.normalized() * d.radius;
}

}  // namespace Pellmoor::Platform
