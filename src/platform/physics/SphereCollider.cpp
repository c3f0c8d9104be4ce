/*
 * Keeps a sphere's radius and derives its Bullet shape and its closest-point answer from it.
 * CreateShape and ClosestPoint both size the sphere through ScaledRadius, so the simulated sphere
 * and the queried one agree. SetRadius stores a new value first and then calls ShapeChanged, so
 * whatever reads the radius after that call sees the new one.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) { t.PELLMOOR_FIELD_AS("radius", _radius); }

void SphereCollider::SetRadius(float value) {
    // Written as a negated >= so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0) || !std::isfinite(value)) {
        Log::Error("SphereCollider: radius must be a finite number of at least 0 (got " + std::to_string(value) + ")");
        return;
    }
    _radius = value;
    ShapeChanged();
}

namespace {
// The largest absolute axis wins: radius 0.5 with scale (1, -3, 2) gives 1.5. The floor of 1e-4
// keeps a zero radius or scale from making an empty sphere.
float ScaledRadius(float radius, const Vector3& s) {
    const float m = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::max(std::fabs(radius) * m, 1e-4f);
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& lossyScale) {
    return std::make_unique<btSphereShape>(ScaledRadius(_radius, lossyScale));
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
    Transform* t = transform();
    if (!t) return position;
    const Vector3 c = t->TransformPoint(center());
    const float r = ScaledRadius(_radius, t->lossyScale());
    const Vector3 d = position - c;
    // A point inside or on the sphere is its own answer. Past this line d is longer than r, which
    // is above zero, so normalizing it is well defined.
    if (d.sqrMagnitude() <= r * r) return position;
    return c + d.normalized() * r;
}

}  // namespace Pellmoor::Platform
