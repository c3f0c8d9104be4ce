#pragma once
// The engine's Bullet world: object registration, filtering by layer and
// kind, the physics step, transform mirroring and scene queries. Internal to
// the physics folder (it includes Bullet); game code uses Physics, the
// collider components and Rigidbody instead.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics.h"

namespace Pellmoor::Platform {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a Bullet object of the engine is; kept in its user index.
enum PhysicsObjectKind : int { kObjectCollider = 1, kObjectBody = 2 };

// Filter bits of a Bullet object; kept in its second user index. The third
// user index holds the layer.
enum PhysicsObjectFlags : int {
    kFlagTrigger = 1,     // a trigger collider
    kFlagController = 2,  // a character controller
    kFlagBody = 4,        // a rigid body (compound of its solid colliders)
    kFlagKinematic = 8,   // a kinematic rigid body
    kFlagAttached = 16,   // a trigger that moves with a rigid body
    kFlagEmpty = 32,      // a rigid body without solid colliders: touches nothing
};

// A hit of a character controller's sweep.
struct SweepHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float fraction = 1.0f;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld();

    btDiscreteDynamicsWorld& world() { return *_world; }

    // Registration, driven by the components' OnEnable/OnDisable.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    // Reapplies a registered collider's shape and placement now.
    void RefreshCollider(Collider* c);
    // Mirrors one collider's transform if it changed since it was mirrored.
    void MirrorCollider(Collider* c);
    // Builds or rebuilds a collider's shape when it is stale (any collider).
    void EnsureShape(Collider* c);
    // Re-adds a body after its kind changed (kinematic, mass, constraints).
    void RefreshBody(Rigidbody* rb);
    // The rigid body a collider moves with: the nearest registered one on
    // its object or above; null for static colliders, meshes and controllers.
    static Rigidbody* FindBodyFor(const Collider* c);
    // The collider behind a Bullet object (child is the compound child index
    // for rigid bodies, ignored otherwise).
    static Collider* ColliderOf(const btCollisionObject* object, int child);
    // Stand-in shape of rigid bodies without solid colliders.
    static btCollisionShape* PlaceholderShape();
    // Moves a standalone collider's Bullet object to a new placement now
    // (character controllers after a move).
    void PlaceObject(Collider* c, const Vector3& position, const Quaternion& rotation);

    // The fixed step: mirror transforms, simulate, write bodies back, send contacts.
    void Step(float dt);
    // Mirrors transforms that changed since the last mirror (queries call it).
    void SyncIfChanged();
    void SyncAll();
    // Marks the current transform state as mirrored (after the physics
    // layer moved transforms itself and mirrored them).
    void NoteMirrored();
    // True when no transform changed since the last mirror.
    bool NothingMovedSinceMirror();
    // Mirrors the colliders and bodies that entered the world since the last
    // physics step (they are often placed right after they were added).
    void MirrorRecent();

    // Layer collision matrix.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

    Vector3 gravity() const { return _gravity; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;

    // Scene queries (direction must be unit length, maxDistance finite).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool triggers,
                 RaycastHit* hit);
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool triggers,
                    std::vector<RaycastHit>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                    bool triggers, RaycastHit* hit);
    void OverlapSphere(const Vector3& center, float radius, int mask, bool triggers, std::vector<Collider*>& out);

    // Character controller support: the nearest solid obstacle along a sweep
    // of the controller's capsule (ignoring hits it moves away from), and the
    // push that separates the capsule at position from static geometry.
    bool SweepController(const CharacterController* cc, const Vector3& from, const Vector3& to, SweepHit& hit);
    Vector3 PenetrationPush(const CharacterController* cc, const Vector3& position);
    // Those two queries walk the tree of solids only; set, they walk Bullet's
    // own trees with every object (the same answers, slower: a reference).
    bool controllerQueriesThroughBullet = false;
    // Grows whenever solid geometry that can hold a controller appears,
    // moves or changes shape (controllers compare it between moves).
    uint64_t solidChanges() const { return _solidChanges; }

    // Defaults (gravity, matrix, flags) and a fresh Bullet world when empty.
    void ResetToDefaults();
    size_t colliderCount() const { return _colliders.size(); }
    size_t bodyCount() const { return _slots.size(); }

    // Bullet world objects are rebuilt when the world empties, so runs that
    // start alike stay alike (Bullet's pair cache keeps history).
    void CreateBulletWorld();

private:
    PhysicsWorld();
    // A registered body with what the step reaches through it, side by side
    // (one array walk instead of a chain of pointers per body).
    struct BodySlot {
        Rigidbody* rb;
        btRigidBody* body;
        GameObject* go;
    };
    void SyncBody(const BodySlot& slot, float dt);
    static bool LikelyWrittenBack(const BodySlot& slot);
    // SyncBody for every registered body, in registration-slot order.
    void SyncBodies(float dt);
    void SyncCollider(Collider* c, bool force);
    // Mirrors the colliders whose transform (or layer) changed since the
    // last mirror, in registration-slot order.
    void SyncMovedColliders();
    void AttachToBody(Collider* c, Rigidbody* rb);
    void DetachFromBody(Collider* c);
    void AddStandalone(Collider* c, Rigidbody* attachedTo);

public:
    // Mass, inertia and shape of a body after its colliders or mass changed.
    void UpdateBodyMass(Rigidbody* rb);
    // Kinematic state, gravity, axis locks and filter flags of a body.
    void UpdateBodyFlags(Rigidbody* rb);

private:
    void WakeBodiesNear(const btVector3& min, const btVector3& max);
    // The Bullet objects that can be awake (rigid bodies and character
    // controllers), in Bullet's own object order; every other object rests
    // and has its bounds updated by the engine when it moves it.
    void CollectAwake(std::vector<btCollisionObject*>& out) const;
    // Kinematic bodies' velocities from their moves, before a step.
    void SaveKinematicStates(btScalar timeStep) const;
    friend class EngineDynamicsWorld;
    friend class AwakeObjects;
    void RefreshAllProxies();
    void WriteBackBodies();
    uint32_t ProbeStamp();
    int ObjectFlagsFor(const Collider* c, const Rigidbody* attachedTo) const;

    struct Bullet;
    std::unique_ptr<Bullet> _bt;
    btDiscreteDynamicsWorld* _world = nullptr;

    std::vector<Collider*> _colliders;  // registered, in order of registration
    std::vector<BodySlot> _slots;  // registered bodies, in registration-slot order
    std::vector<Collider*> _controllers;  // registered character controllers
    std::vector<Collider*> _recentColliders;  // entered since the last step
    std::vector<Rigidbody*> _recentBodies;
    std::vector<Transform*> _moved;     // scratch lists of SyncMovedColliders
    std::vector<Collider*> _movedColliders;
    std::vector<btRigidBody*> _near;  // scratch list of WakeBodiesNear
    ContactTracker _contacts;
    uint32_t _collides[32];
    bool _matrixDirty = false;
    Vector3 _gravity{0, -9.81f, 0};
    bool _used = false;  // something was added since the Bullet world was made
    uint64_t _registrations = 0;
    uint64_t _solidChanges = 0;
    uint32_t _mirroredStamp = 0;
    // How far any body's shape can lie outside its box in Bullet's tree: a
    // body's box is from where the last step found it, and the step moves it
    // on by its motion (the largest ever seen plus any turn of its shape).
    float _staleReach = 0.0f;
    bool _mirrored = false;
};

}  // namespace Pellmoor::Platform
