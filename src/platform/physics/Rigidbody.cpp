/*
 * Turns game code's settings, forces and moves into changes on one Bullet body. The setters store
 * their value and touch Bullet only if the body exists, while velocity, force and torque calls
 * create it on demand through EnsureBody. Registration with PhysicsWorld follows OnEnable and
 * OnDisable, and several calls behave differently while _inWorld is false. Placement lives both in
 * the transform and in the Bullet body, and a change stamp decides which one is read.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {
bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Guards vectors on their way to Bullet, where one NaN component would spread from the velocity
// into the placement.
bool CheckVector(const char* what, const Vector3& v) {
    if (IsFinite(v)) return true;
    Log::Error(std::string("Rigidbody.") + what + ": the value is not finite; ignored");
    return false;
}
}  // namespace

// Binds the fields themselves, not the setters, so EnsureBody has to check mass and drag again.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.PELLMOOR_FIELD_AS("mass", _mass)
        .PELLMOOR_FIELD_AS("drag", _drag)
        .PELLMOOR_FIELD_AS("angularDrag", _angularDrag)
        .PELLMOOR_FIELD_AS("useGravity", _useGravity)
        .PELLMOOR_FIELD_AS("isKinematic", _isKinematic)
        .PELLMOOR_FIELD_AS("constraints", _constraints);
}

Rigidbody::Rigidbody() = default;

// PhysicsWorld keeps raw pointers to registered bodies, so this one must leave before its members
// are destroyed.
Rigidbody::~Rigidbody() {
    if (_inWorld) PhysicsWorld::Get().RemoveBody(this);
}

// Creates the Bullet body on first need and does nothing afterwards, so callers may call it
// freely.
void Rigidbody::EnsureBody() {
    if (_body) return;
    // Written as a negated test so that NaN, which fails every comparison, is caught too; the drag
    // tests below rely on the same trick.
    if (!(_mass > 0) || !std::isfinite(_mass)) {
        Log::Error("Rigidbody on '" + name() + "': mass must be above 0 (got " + std::to_string(_mass) + "); using 1");
        _mass = 1.0f;
    }
    if (!(_drag >= 0)) _drag = 0;
    if (!(_angularDrag >= 0)) _angularDrag = 0;
    _compound = std::make_unique<btCompoundShape>(false);
    // There is no motion state, so the placement is set by hand below. The body starts on the
    // shared placeholder shape, not on its own still empty compound.
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, PhysicsWorld::PlaceholderShape());
    _body = std::make_unique<btRigidBody>(info);
    if (Transform* t = transform()) {
        const btTransform tr = ToBt(t->position(), t->rotation());
        _body->setWorldTransform(tr);
        // The interpolation placement must match the world one, or it would stay at the origin and
        // look like a jump to Bullet code that compares the two.
        _body->setInterpolationWorldTransform(tr);
        _writtenPosition = t->position();
        _writtenRotation = t->rotation();
    }
    _body->setUserPointer(this);
    _body->setUserIndex(kObjectBody);
    PhysicsWorld::Get().UpdateBodyFlags(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody::SetMass(float value) {
    if (!(value > 0) || !std::isfinite(value)) {
        Log::Error("Rigidbody.mass must be above 0 (got " + std::to_string(value) + "); the old value stays");
        return;
    }
    _mass = value;
    if (_body) PhysicsWorld::Get().UpdateBodyMass(this);
}

void Rigidbody::SetDrag(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        Log::Error("Rigidbody.drag must be 0 or more (got " + std::to_string(value) + "); the old value stays");
        return;
    }
    _drag = value;
    // Both drag setters clear _dampedStep with the new value and leave the Bullet body alone.
    _dampedStep = 0;
}

void Rigidbody::SetAngularDrag(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        Log::Error("Rigidbody.angularDrag must be 0 or more (got " + std::to_string(value) + "); the old value stays");
        return;
    }
    _angularDrag = value;
    _dampedStep = 0;
}

void Rigidbody::SetUseGravity(bool value) {
    if (_useGravity == value) return;
    _useGravity = value;
    if (_body) {
        PhysicsWorld::Get().UpdateBodyFlags(this);
        // A sleeping body would not react to the changed gravity until something else woke it.
        _body->activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    if (_body) PhysicsWorld::Get().RefreshBody(this);
}

void Rigidbody::SetConstraints(int value) {
    // Bits outside FreezeAll are dropped.
    _constraints = value & FreezeAll;
    if (_body) PhysicsWorld::Get().UpdateBodyFlags(this);
}

Vector3 Rigidbody::velocity() const { return _body ? FromBt(_body->getLinearVelocity()) : Vector3::zero(); }

void Rigidbody::SetVelocity(const Vector3& value) {
    if (!CheckVector("velocity", value)) return;
    // Creating the body here keeps a velocity that is set before the component is enabled.
    EnsureBody();
    _body->setLinearVelocity(ToBt(value));
    if (_inWorld) _body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return _body ? FromBt(_body->getAngularVelocity()) : Vector3::zero(); }

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!CheckVector("angularVelocity", value)) return;
    EnsureBody();
    _body->setAngularVelocity(ToBt(value));
    if (_inWorld) _body->activate(true);
}

// A transform moved since the last step wins over the simulated placement.
Vector3 Rigidbody::position() const {
    Transform* t = transform();
    // Equal stamps mean the transform has not changed since it was last matched with the body, so
    // the body's placement is current. Without a transform the body is the only source.
    if (_inWorld && _body && (!t || t->changeStamp() == _syncedStamp))
        return FromBt(_body->getWorldTransform().getOrigin());
    return t ? t->position() : Vector3::zero();
}

Quaternion Rigidbody::rotation() const {
    Transform* t = transform();
    if (_inWorld && _body && (!t || t->changeStamp() == _syncedStamp))
        return FromBt(_body->getWorldTransform().getRotation());
    return t ? t->rotation() : Quaternion::identity();
}

// For a mass of 2 and a vector of length 10, Force accelerates by 5 and Acceleration by 10 over
// the next step, while Impulse changes the velocity by 5 and VelocityChange by 10 at once.
// Kinematic bodies ignore all four modes.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!CheckVector("AddForce", force)) return;
    EnsureBody();
    if (_isKinematic) return;
    _body->activate(true);
    switch (mode) {
        case ForceMode::Force: _body->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: _body->applyCentralForce(ToBt(force * _mass)); break;
        case ForceMode::Impulse: _body->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange:
            // Bullet applies the linear factor itself in the other modes; setting the velocity
            // directly skips that, so locked axes need it here.
            _body->setLinearVelocity(_body->getLinearVelocity() + ToBt(force) * _body->getLinearFactor());
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckVector("AddTorque", torque)) return;
    EnsureBody();
    if (_isKinematic) return;
    _body->activate(true);
    switch (mode) {
        case ForceMode::Force: _body->applyTorque(ToBt(torque)); break;
        // Only summed up here: unlike the linear case, the matching torque depends on the inertia
        // tensor and not on the mass alone.
        case ForceMode::Acceleration: _pendingAngularAcceleration += torque; break;
        case ForceMode::Impulse: _body->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange:
            _body->setAngularVelocity(_body->getAngularVelocity() + ToBt(torque) * _body->getAngularFactor());
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !std::isfinite(explosionRadius) || !std::isfinite(upwardsModifier) ||
        !IsFinite(explosionPosition)) {
        Log::Error("Rigidbody.AddExplosionForce: the arguments are not finite; ignored");
        return;
    }
    const Vector3 com = worldCenterOfMass();
    const float distance = Vector3::Distance(com, explosionPosition);
    float falloff = 1.0f;
    if (explosionRadius > 0) {
        if (distance > explosionRadius) return;
        // Fades linearly to zero at the radius: force 100, radius 10 and distance 4 give 0.6, so
        // 60. A radius of 0 or less means full force at any distance.
        falloff = 1.0f - distance / explosionRadius;
    }
    // Lowering the origin tilts the push upwards but leaves the falloff alone, which used the real
    // distance. A body 3 to the side with a modifier of 4 is pushed along (0.6, 0.8).
    const Vector3 origin = explosionPosition - Vector3(0, upwardsModifier, 0);
    Vector3 direction = (com - origin).normalized();
    // A centre of mass right at the lowered origin gives no direction, so the push goes straight
    // up.
    if (direction == Vector3::zero()) direction = Vector3::up();
    AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& value) {
    if (!CheckVector("MovePosition", value)) return;
    if (!_inWorld) {
        if (transform()) transform()->SetPosition(value);
        return;
    }
    // In the world the target is only recorded, so position() does not change yet and a later call
    // replaces an earlier one.
    _movePosition = value;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    if (!_inWorld) {
        if (transform()) transform()->SetRotation(value);
        return;
    }
    _moveRotation = value;
    _hasMoveRotation = true;
}

void Rigidbody::Sleep() {
    if (!_body || _isKinematic) return;
    // Clearing both velocities keeps the body from resuming its old motion when it wakes.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_body) _body->activate(true);
}

// A body that Bullet has merely marked as wanting to deactivate still counts as awake.
bool Rigidbody::IsSleeping() const { return _body && _body->getActivationState() == ISLAND_SLEEPING; }

}  // namespace Pellmoor::Platform
