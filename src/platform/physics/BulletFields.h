#pragma once
// Where some protected fields of a Bullet collision object lie, for the
// step's walks that ask for them ahead of use (prefetching needs only an
// address, never a read). Internal to the physics folder. The member
// pointers are formed in a derived scope, which is what C++ allows for
// protected members.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace Pellmoor::Platform {

struct BulletFields : btCollisionObject {
    static const void* Shape(const btCollisionObject* o) { return &(o->*&BulletFields::m_collisionShape); }
    static const void* Owner(const btCollisionObject* o) { return &(o->*&BulletFields::m_userObjectPointer); }
    static const void* Kind(const btCollisionObject* o) { return &(o->*&BulletFields::m_userIndex); }
    static const void* Flags(const btCollisionObject* o) { return &(o->*&BulletFields::m_collisionFlags); }
    static const void* Activation(const btCollisionObject* o) { return &(o->*&BulletFields::m_activationState1); }
    static const void* Handle(const btCollisionObject* o) { return &(o->*&BulletFields::m_broadphaseHandle); }
    static const void* CollideCheck(const btCollisionObject* o) { return &(o->*&BulletFields::m_checkCollideWith); }
};

}  // namespace Pellmoor::Platform
