#pragma once
// Internal to the physics folder: turns the touching pairs of each physics
// step into trigger and collision callbacks.
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace Pellmoor::Platform {

class Behaviour;
class Collider;
class GameObject;
class Rigidbody;

// Keeps the pairs of colliders that touched in the last physics step. After
// each step the new set is compared with the old one: new pairs get Enter,
// lasting ones Stay, vanished ones Exit. Pairs are ordered by the colliders'
// instance ids (lower id first), so callbacks run in the same order in every
// run. A collider that leaves the world takes its pairs along without any
// Exit being sent.
class ContactTracker {
public:
    // Reads the contact manifolds of the step just simulated.
    void Collect(btDispatcher& dispatcher);
    // Sends the callbacks for the difference to the previous step.
    void Dispatch();
    // Forgets every pair of a collider (it left the world).
    void Forget(const Collider* collider);
    void Clear();
    size_t pairCount() {
        DropForgotten();
        return _previous.size();
    }

    // Contact points closer than this count as touching for solid pairs
    // (triggers need a real overlap).
    static constexpr float kContactDistance = 0.01f;

    struct Receiver {
        Behaviour* behaviour;
        GameObject* object;
    };

private:
    struct ContactData {
        Vector3 point;
        Vector3 normal;  // on b, pointing towards a
        float separation;
        float impulse;
    };
    struct Pair {
        uint64_t idA = 0, idB = 0;  // idA < idB
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint64_t regA = 0, regB = 0;
        bool trigger = false;
        bool resting = false;  // solid, and every body of it sleeps
        uint32_t firstContact = 0, contactCount = 0;
        Vector3 relativeVelocity;  // velocity of b minus velocity of a
    };
    struct Raw {
        Pair pair;
        const btPersistentManifold* manifold;
        bool aIsBody0;  // the manifold's body 0 is the pair's side a
    };
    // What the pairs are sorted by: small, so the sort moves little.
    struct Key {
        uint64_t idA, idB;
        uint32_t order;  // of the manifold, for pairs with several
        uint32_t raw;    // index into _raw
    };
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    // Both colliders were in the world when the events were listed; whether
    // one has left since (perhaps freed) is known from _gone, never read
    // from the collider itself.
    struct Event {
        Kind kind;
        Collider* a;
        Collider* b;
        uint32_t firstContact, contactCount;
        Vector3 relativeVelocity;
    };
    void Send(const Event& e);
    // Lists in _receivers the behaviours on self's side that listen to this
    // kind of event; false when there are none.
    bool ListReceivers(Kind kind, Collider* self);
    template <class Fn> void ForEachReceiver(const Event& e, Fn&& fn);
    void SendTrigger(Kind kind, const Event& e, bool aSide);
    void SendCollision(Kind kind, const Event& e, bool aSide);
    bool Alive(const Collider* c) const;
    bool Alive(const Event& e) const { return Alive(e.a) && Alive(e.b); }
    static void PrefetchCollider(const Collider* c);
    static void PrefetchOwner(const btCollisionObject* o);
    static void PrefetchSender(const Collider* c);
    static void PrefetchObjectOf(const Collider* c);
    static void PrefetchTypesOf(const Collider* c);
    static Vector3 VelocityOf(const Collider* c);
    static bool Awake(const Collider* c);
    static Vector3 VelocityOf(const btCollisionObject* o, const Collider* c);
    static bool Awake(const btCollisionObject* o, const Collider* c);
    void DropForgotten();
    void SortKeys();

    std::vector<Raw> _raw;
    std::vector<Key> _keys, _sortedKeys;
    struct Packed {
        uint64_t key;  // idA above idB
        uint32_t index;
    };
    std::vector<Packed> _packed, _packedSpare;
    std::vector<Pair> _previous, _current;
    std::vector<ContactData> _contacts, _eventContacts;
    std::vector<Event> _events;
    std::vector<const Collider*> _forgotten;  // left the world since the pairs were last compared
    // While callbacks run: the colliders that left the world since they
    // began, sorted. Their events are dropped.
    std::vector<const Collider*> _gone;
    bool _sending = false;
    // Reused while sending (callbacks never send contacts themselves).
    std::vector<Receiver> _receivers;
    Collision _collision;
};

}  // namespace Pellmoor::Platform
