/*
 * Turns a stored box size and the object's scale into a Bullet box, and answers closest-point
 * queries with the same scaled half extents. SetSize reports each change through ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.PELLMOOR_FIELD_AS("size", _size); }

void BoxCollider::SetSize(const Vector3& value) {
    _size = Vector3(std::fabs(value.x), std::fabs(value.y), std::fabs(value.z));
    ShapeChanged();
}

namespace {
// Size 2 under scale -3 gives a half extent of 3; the floor keeps a flat box from having zero
// thickness.
Vector3 ScaledHalfExtents(const Vector3& size, const Vector3& scale) {
    constexpr float kMin = 1e-4f;
    return Vector3(std::max(std::fabs(size.x * scale.x) * 0.5f, kMin),
                   std::max(std::fabs(size.y * scale.y) * 0.5f, kMin),
                   std::max(std::fabs(size.z * scale.z) * 0.5f, kMin));
}
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& lossyScale) {
    const Vector3 half = ScaledHalfExtents(_size, lossyScale);
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps a margin inside the box; small boxes need a small one.
    const float smallest = std::min({half.x, half.y, half.z});
    // A smallest half extent of 0.5 keeps the cap of 0.04, while 0.1 gets 0.02.
    shape->setMargin(std::min(0.04f, smallest * 0.2f));
    return shape;
}

Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
    Transform* t = transform();
    if (!t) return position;
    const Vector3 half = ScaledHalfExtents(_size, t->lossyScale());
    const Quaternion rot = t->rotation();
    const Vector3 c = t->TransformPoint(center());
    // Undoes the rotation only, since the half extents already carry the scale. A point inside
    // passes the clamps unchanged and comes back as itself, up to rounding.
    Vector3 local = Quaternion::Inverse(rot) * (position - c);
    local.x = Mathf::Clamp(local.x, -half.x, half.x);
    local.y = Mathf::Clamp(local.y, -half.y, half.y);
    local.z = Mathf::Clamp(local.z, -half.z, half.z);
    return c + rot * local;
}

}  // namespace Pellmoor::Platform
