/*
 * Ties a collider component to the physics world: enabling registers it, disabling or destruction
 * takes it out, and changes in between make the world refresh or re-register it. Placement is
 * worked out from the transform on demand, while the shape stays in the collider's own frame, so
 * bounds() has to combine the two.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/FieldTypes.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.PELLMOOR_FIELD_AS("isTrigger", _isTrigger).PELLMOOR_FIELD_AS("center", _center);
}

Collider::Collider() = default;

Collider::~Collider() {
    // Normally OnDisable has taken it out already.
    if (_inWorld) PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    if (!_inWorld) {
        _isTrigger = value;
        return;
    }
    // A collider that changes kind leaves and enters again.
    PhysicsWorld& world = PhysicsWorld::Get();
    // Taken out while the flag still holds the old kind, so removal sees the collider as it was
    // registered.
    world.RemoveCollider(this);
    _isTrigger = value;
    world.AddCollider(this);
}

void Collider::SetCenter(const Vector3& value) {
    // The shape is built around its own origin, so a new offset moves it without marking it dirty.
    _center = value;
    if (_inWorld) PhysicsWorld::Get().RefreshCollider(this);
}

void Collider::ShapeChanged() {
    _shapeDirty = true;
    PhysicsWorld& world = PhysicsWorld::Get();
    if (_inWorld)
        world.RefreshCollider(this);
    else if (isActiveAndEnabled())
        world.AddCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (_inWorld) return _body;
    return PhysicsWorld::FindBodyFor(this);
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
    Transform* t = transform();
    if (followsRotation()) {
        rotation = t->rotation();
        position = t->TransformPoint(_center);
    } else {
        rotation = Quaternion::identity();
        // With position (0, 5, 0), center (0, 1, 0) and scale 2 the centre lands at (0, 7, 0),
        // even on a tilted object.
        position = t->position() + Vector3::Scale(_center, t->lossyScale());
    }
}

Bounds Collider::bounds() const {
    if (!transform()) return Bounds();
    auto* self = const_cast<Collider*>(this);
    PhysicsWorld::Get().EnsureShape(self);
    Vector3 p;
    Quaternion q;
    WorldPose(p, q);
    // Without a shape the box shrinks to a point at the centre.
    if (!_shape) return Bounds(p, Vector3::zero());
    btVector3 min, max;
    _shape->getAabb(ToBt(p, q), min, max);
    Bounds b;
    b.SetMinMax(FromBt(min), FromBt(max));
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const { return bounds().ClosestPoint(position); }

}  // namespace Pellmoor::Platform
