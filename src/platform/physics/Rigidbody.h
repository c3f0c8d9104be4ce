#pragma once
#include <memory>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

class btCompoundShape;
class btRigidBody;

namespace Pellmoor::Platform {

class Collider;
class PhysicsWorld;

// How AddForce and AddTorque act: Force (mass-dependent, over the step),
// Acceleration (mass-independent, over the step), Impulse (mass-dependent,
// at once), VelocityChange (mass-independent, at once).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a rigid body may not move or turn along (bit flags, combinable).
enum RigidbodyConstraints : int {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

// Puts the object under the physics simulation. The solid colliders on this
// object and on children without a rigid body of their own move with it as
// one body whose centre of mass is the transform's position. A dynamic body
// drives its transform after every physics step; a kinematic one follows its
// transform (or MovePosition/MoveRotation) and pushes dynamic bodies without
// being pushed. Moving the transform of a dynamic body teleports it and
// keeps its velocity.
class Rigidbody : public Behaviour {
    PELLMOOR_OBJECT(Rigidbody, Behaviour)
public:
    Rigidbody();
    ~Rigidbody() override;
    static void Reflect(TypeBuilder<Rigidbody>& t);

    float mass() const { return _mass; }
    void SetMass(float value);
    // Linear damping per second: each step velocity is divided by (1 + dt * drag).
    float drag() const { return _drag; }
    void SetDrag(float value);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    // RigidbodyConstraints flags.
    int constraints() const { return _constraints; }
    void SetConstraints(int value);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    // The body's placement (the transform's while it is not simulated).
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const { return position(); }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A force given in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from explosionPosition: the direction runs from
    // the explosion centre, lowered by upwardsModifier, to the centre of mass;
    // the magnitude is explosionForce * (1 - distance / explosionRadius),
    // distance measured from the real centre; nothing beyond the radius. A
    // radius of 0 applies the full force at any distance.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Moves a kinematic body to the placement in the next physics step
    // (touched dynamic bodies are pushed); a dynamic body is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // True while the body is part of the physics world.
    bool isInWorld() const { return _inWorld; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    void EnsureBody();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    int _constraints = 0;

    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _solids;    // colliders in the compound, in order of attachment
    std::vector<Collider*> _triggers;  // trigger colliders that move with the body
    bool _inWorld = false;
    bool _empty = true;
    uint32_t _syncedStamp = 0;
    int _syncedLayer = 0;
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    Vector3 _movePosition;
    Quaternion _moveRotation;
    Vector3 _pendingAngularAcceleration;
    Vector3 _preStepVelocity;
    Vector3 _preStepPosition;  // where the step found the body (its tree box is from there)
    float _reach = 0.0f;       // how far its shape reaches from its origin
    Vector3 _writtenPosition;
    Quaternion _writtenRotation;
    float _dampedStep = 0.0f;  // the step the Bullet damping was computed for
    size_t _worldSlot = static_cast<size_t>(-1);
    size_t _recentSlot = static_cast<size_t>(-1);  // place in the world's list of recent entries
};

}  // namespace Pellmoor::Platform
