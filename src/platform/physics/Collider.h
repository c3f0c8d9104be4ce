#pragma once
#include <cstdint>
#include <memory>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

class btCollisionObject;
class btCollisionShape;

namespace Pellmoor::Platform {

class PhysicsWorld;
class Rigidbody;

// Base of every collider: a shape on a scene object that takes part in the
// physics world while the component is enabled on an active object. It
// follows its transform (position, rotation and lossy scale) and, when a
// Rigidbody sits on the same object or on a parent, moves with that body.
//
// A trigger collider does not block anything; it reports OnTriggerEnter,
// OnTriggerStay and OnTriggerExit to the behaviours of both sides. A solid
// collider blocks rigid bodies and character controllers; rigid bodies that
// touch it get OnCollisionEnter/Stay/Exit.
class Collider : public Behaviour {
    PELLMOOR_OBJECT(Collider, Behaviour)
public:
    Collider();
    ~Collider() override;
    static void Reflect(TypeBuilder<Collider>& t);

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    // Offset of the shape in the object's local space (scaled with it).
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);

    // The rigid body this collider moves with (on this object or a parent),
    // or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned box around the shape as it is placed now.
    Bounds bounds() const;
    // The point on the collider nearest to position (position itself when it
    // lies inside). Mesh colliders answer with their bounds.
    virtual Vector3 ClosestPoint(const Vector3& position) const;

    // True while the collider is part of the physics world.
    bool isInWorld() const { return _inWorld; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Builds the shape in the collider's own frame, centred on its origin,
    // with the lossy scale of the transform already applied. Called again
    // whenever a size or the scale changes.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) = 0;
    // Subclasses call this after a size field changed.
    void ShapeChanged();
    // Character controllers stay upright: their shape ignores the rotation.
    virtual bool followsRotation() const { return true; }
    // World position of the shape's centre and its rotation, from the transform.
    void WorldPose(Vector3& position, Quaternion& rotation) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;
    friend class ContactTracker;

    bool _isTrigger = false;
    Vector3 _center{0, 0, 0};

    // Bullet state, owned here; the world only links to it while registered.
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // standalone object (not on a rigid body)
    Rigidbody* _body = nullptr;                  // the body it moves with (solid ones sit in its compound)
    bool _inWorld = false;
    bool _inCompound = false;  // solid and attached: part of the body's compound
    bool _shapeDirty = true;
    Vector3 _builtScale{1, 1, 1};
    uint32_t _syncedStamp = 0;
    int _syncedLayer = 0;
    uint64_t _registration = 0;  // grows with every entry into the world
    size_t _worldSlot = static_cast<size_t>(-1);
    size_t _recentSlot = static_cast<size_t>(-1);  // place in the world's list of recent entries
};

}  // namespace Pellmoor::Platform
