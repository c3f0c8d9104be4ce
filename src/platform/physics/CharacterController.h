#pragma once
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"

namespace Pellmoor::Platform {

// Which sides of a character controller touched something during its last
// Move (bit flags).
enum CollisionFlags : int {
    CollisionFlagsNone = 0,
    CollisionFlagsSides = 1,
    CollisionFlagsAbove = 2,
    CollisionFlagsBelow = 4,
};

// An upright capsule moved by explicit displacements rather than by forces.
// Move sweeps the capsule along the displacement, stops a skin width short
// of what it meets, slides along it, and reports every obstacle it met to
// OnControllerColliderHit of the behaviours on its object, after the move
// and before Move returns. Solid colliders, rigid bodies and other
// controllers block it; triggers never do. It is itself an obstacle for
// other controllers and for rigid bodies, and takes part in triggers like
// any collider (reported in the physics step that follows the move).
//
// The capsule's centre is the transform's position plus center scaled by
// the lossy scale (rotation is ignored: the capsule stays upright); radius
// scales with the larger of the X and Z scale, height with the Y scale.
class CharacterController : public Collider {
    PELLMOOR_OBJECT(CharacterController, Collider)
public:
    CharacterController();
    static void Reflect(TypeBuilder<CharacterController>& t);

    float radius() const { return _radius; }
    void SetRadius(float value);
    // Full height including both caps; at least twice the radius in effect.
    float height() const { return _height; }
    void SetHeight(float value);
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float value);
    // Surfaces steeper than this (degrees) act as walls.
    float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float value);
    // Ledges up to this height are climbed while grounded.
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float value);
    // Displacements shorter than this do not move the controller.
    float minMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float value);

    // Moves by motion (world units); returns the sides that touched something.
    CollisionFlags Move(const Vector3& motion);

    // Displacement actually made by the last Move divided by that Move's deltaTime.
    Vector3 velocity() const { return _velocity; }
    bool isGrounded() const { return (_collisionFlags & CollisionFlagsBelow) != 0; }
    CollisionFlags collisionFlags() const { return _collisionFlags; }

    Vector3 ClosestPoint(const Vector3& position) const override;

    // World centre of the capsule and its scaled dimensions.
    Vector3 capsuleCenter() const;
    float scaledRadius() const;
    float scaledHeight() const;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;
    bool followsRotation() const override { return false; }

private:
    friend class PhysicsWorld;
    struct MoveResult {
        Vector3 position;
        int flags = 0;
        std::vector<ControllerColliderHit> hits;
    };
    void Slide(MoveResult& result, const Vector3& motion, float travelledBefore);
    bool TryStepUp(const Vector3& start, const Vector3& motion, MoveResult& best);
    void Depenetrate(Vector3& position);
    int FlagsForHit(const Vector3& center, const Vector3& point) const;
    void PlaceAt(const Vector3& center);

    float _radius = 0.5f;
    float _height = 2.0f;
    float _skinWidth = 0.08f;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    float _minMoveDistance = 0.001f;
    Vector3 _velocity;
    CollisionFlags _collisionFlags = CollisionFlagsNone;
    // Placement at the end of the last move (the capsule was free there).
    bool _settled = false;
    Vector3 _settledCapsule;  // the capsule's world centre after the last move
    Vector3 _settledScale;
    const btCollisionShape* _settledShape = nullptr;
    Vector3 _settledCenter;
    uint64_t _settledSolidChanges = 0;
};

}  // namespace Pellmoor::Platform
