#pragma once
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One obstacle a character controller ran into during CharacterController::Move,
// passed to OnControllerColliderHit of the moving object's behaviours. The
// pointers are valid during the callback only.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;  // the controller that moved
    Collider* collider = nullptr;               // what it hit
    Rigidbody* rigidbody = nullptr;             // the rigid body of what it hit, or null
    GameObject* gameObject = nullptr;           // the object of what it hit
    Transform* transform = nullptr;             // the transform of what it hit
    Vector3 point;                              // contact point in world space
    Vector3 normal;                             // surface normal at the point, towards the controller
    Vector3 moveDirection;                      // unit direction of the move when it hit
    float moveLength = 0.0f;                    // distance moved in this call until the hit
};

}  // namespace Pellmoor::Platform
