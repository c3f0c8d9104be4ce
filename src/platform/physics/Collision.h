#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of contact between two colliders, seen from the receiving side.
struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards this one (out of the surface
    // that was hit).
    Vector3 normal;
    // Distance between the shapes at this point; negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive: the other side of a contact
// between two colliders, at least one of them on a moving rigid body. The
// pointers are valid during the callback only; keep a Ref to hold on to them.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's rigid body, or null
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other rigid body's transform, else the other collider's
    // Contact points (empty on exit).
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to this one, before the step.
    Vector3 relativeVelocity;
    // Total impulse the solver applied between the two in the step.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The contact at index; a zero contact (with an error logged) when out of range.
    ContactPoint GetContact(int index) const;
};

}  // namespace Pellmoor::Platform
