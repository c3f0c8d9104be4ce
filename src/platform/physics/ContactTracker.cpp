#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

#include "platform/physics/BulletFields.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {

// Collect walks every manifold of the step and Dispatch every event. In a
// large arena what each one reads (the manifold, its two Bullet objects,
// their colliders or bodies, the colliders' scene objects and their type
// arrays) lies all over a heap much larger than the cache; walked one after
// the other, every step waits for each miss in turn. So each walk asks for
// the links of that chain some places ahead, the nearer links later (they
// are found through the farther ones), and the misses overlap. Only the
// lines the walk reads are asked for: the core can wait on a handful of
// misses at once, and a line asked for in vain takes the place of one that
// is needed. A hint only: nothing is read early that the walk would not
// read anyway.
constexpr int kFar = 32, kMid = 24, kNear = 16, kNext = 8;

void Prefetch(const void* p) { __builtin_prefetch(p); }

// An object's instance id and destroy flag lie right after its vtable
// pointer and name (see Object). Were they elsewhere, the walks would only
// be slower.
const void* HeadOf(const void* object) { return static_cast<const char*>(object) + 8 + sizeof(std::string); }
// A component's link to its object is its first field after Object's.
const void* ObjectLinkOf(const Component* c) { return reinterpret_cast<const char*>(c) + sizeof(Object); }

// What Collect reads of a manifold: the first point's distance and feature
// indices, and the bodies and point count after the points.
void PrefetchManifold(const btPersistentManifold* m) {
    const btManifoldPoint& first = m->getContactPoint(0);
    Prefetch(&first.m_distance1);
    Prefetch(&first.m_index1);
    Prefetch(reinterpret_cast<const char*>(&first) + MANIFOLD_CACHE_SIZE * sizeof(btManifoldPoint));
}

}  // namespace

// The colliders of a pair are in the world here, so the body they move with
// is the one they were registered with (what attachedRigidbody answers).
// A character controller never has one, so the body is asked first and the
// type test is left to the colliders without a body.
bool ContactTracker::Awake(const Collider* c) {
    assert(!c->_body || !Detail::ComponentAs<CharacterController>(const_cast<Collider*>(c)));
    if (const Rigidbody* rb = c->_body) return rb->_body && rb->_body->getActivationState() != ISLAND_SLEEPING;
    return Detail::ComponentAs<CharacterController>(const_cast<Collider*>(c)) != nullptr;
}

Vector3 ContactTracker::VelocityOf(const Collider* c) {
    if (c->_body) return c->_body->_preStepVelocity;
    if (auto* cc = Detail::ComponentAs<CharacterController>(const_cast<Collider*>(c))) return cc->velocity();
    return Vector3::zero();
}

// The same for the side of a solid pair that the Bullet object o stands
// for. A solid collider that moves with a body sits in the body's compound,
// so o is then the body's own Bullet object: its sleep state and the body
// are read from there rather than through the collider.
Vector3 ContactTracker::VelocityOf(const btCollisionObject* o, const Collider* c) {
    if (o->getUserIndex() != kObjectBody) return VelocityOf(c);
    const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
    assert(rb == c->_body);
    return rb->_preStepVelocity;
}

bool ContactTracker::Awake(const btCollisionObject* o, const Collider* c) {
    if (o->getUserIndex() != kObjectBody) return Awake(c);
    assert(c->_body && c->_body->_body.get() == o);
    return o->getActivationState() != ISLAND_SLEEPING;
}

namespace {

// The behaviours of an object whose type overrides `hook`: the others would
// only run the empty default. The type array is read, not the components (a
// large arena sends thousands of stays a step, mostly to objects that do
// not listen to them and whose components are nowhere near the cache).
void CollectReceivers(GameObject* go, uint8_t hook, std::vector<ContactTracker::Receiver>& out) {
    if (!go || go->IsDestroyRequested()) return;
    const auto& types = go->componentTypes();
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i]->contactHooks & hook) out.push_back({static_cast<Behaviour*>(go->components()[i].get()), go});
}

uint8_t HookOf(int kind) {
    // In the order of ContactTracker::Kind.
    static constexpr uint8_t kHooks[] = {HookTriggerEnter,   HookTriggerStay,   HookTriggerExit,
                                         HookCollisionEnter, HookCollisionStay, HookCollisionExit};
    return kHooks[kind];
}

// A callback may have removed the behaviour since the list was made. (Its
// object still exists while the pair's colliders do: the receivers sit on
// a collider's object or on the object of its rigid body above it.)
bool StillThere(const ContactTracker::Receiver& r) {
    for (const auto& comp : r.object->components())
        if (comp.get() == r.behaviour) return !r.behaviour->IsDestroyRequested() && !r.object->IsDestroyRequested();
    return false;
}

}  // namespace

bool ContactTracker::Alive(const Collider* c) const {
    // Every way out of the world passes Forget, so a collider that left (and
    // perhaps was freed) since the events were listed is in _gone.
    return _gone.empty() || !std::binary_search(_gone.begin(), _gone.end(), c);
}

// What Collect reads of a collider: its id, whether it is a trigger, its
// body, whether it is in the world, its registration.
void ContactTracker::PrefetchCollider(const Collider* c) {
    Prefetch(HeadOf(c));
    Prefetch(&c->_isTrigger);
    Prefetch(&c->_inWorld);
    Prefetch(&c->_registration);
}

// What the Bullet object points to: the collider, or the rigid body (its
// velocity before the step) and the shape that names its collider.
void ContactTracker::PrefetchOwner(const btCollisionObject* o) {
    if (o->getUserIndex() == kObjectCollider) {
        PrefetchCollider(static_cast<const Collider*>(o->getUserPointer()));
    } else if (o->getUserIndex() == kObjectBody) {
        Prefetch(&static_cast<const Rigidbody*>(o->getUserPointer())->_preStepVelocity);
        Prefetch(o->getCollisionShape());
    }
}

// What sending reads of a collider: its object and its body.
void ContactTracker::PrefetchSender(const Collider* c) {
    Prefetch(&c->_body);
    Prefetch(ObjectLinkOf(c));
}

// The collider's object (its destroy flag and type array) and, when it moves
// with a body, the body's object.
void ContactTracker::PrefetchObjectOf(const Collider* c) {
    if (const GameObject* go = c->gameObject()) {
        Prefetch(HeadOf(go));
        Prefetch(&go->componentTypes());
    }
    if (const Rigidbody* rb = c->_body) Prefetch(ObjectLinkOf(rb));
}

void ContactTracker::PrefetchTypesOf(const Collider* c) {
    if (const GameObject* go = c->gameObject()) Prefetch(go->componentTypes().data());
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    DropForgotten();
    _raw.clear();
    _keys.clear();
    _current.clear();
    _contacts.clear();
    const int count = dispatcher.getNumManifolds();
    btPersistentManifold* const* manifolds = dispatcher.getInternalManifoldPointer();
    for (int i = 0; i < count; ++i) {
        if (i + kFar < count) PrefetchManifold(manifolds[i + kFar]);
        if (i + kMid < count) {
            for (const btCollisionObject* o : {manifolds[i + kMid]->getBody0(), manifolds[i + kMid]->getBody1()}) {
                Prefetch(BulletFields::Owner(o));
                Prefetch(BulletFields::Kind(o));
                Prefetch(BulletFields::Shape(o));
                Prefetch(BulletFields::Activation(o));
            }
        }
        if (i + kNear < count)
            for (const btCollisionObject* o : {manifolds[i + kNear]->getBody0(), manifolds[i + kNear]->getBody1()})
                PrefetchOwner(o);
        if (i + kNext < count)
            for (const btCollisionObject* o : {manifolds[i + kNext]->getBody0(), manifolds[i + kNext]->getBody1()})
                if (o->getUserIndex() == kObjectBody && !o->getCollisionShape()->isCompound())
                    if (const void* c = o->getCollisionShape()->getUserPointer())
                        PrefetchCollider(static_cast<const Collider*>(c));
        const btPersistentManifold* m = manifolds[i];
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = PhysicsWorld::ColliderOf(o0, first.m_index0);
        Collider* c1 = PhysicsWorld::ColliderOf(o1, first.m_index1);
        if (!c0 || !c1 || c0 == c1 || !c0->_inWorld || !c1->_inWorld) continue;
        const bool trigger = c0->isTrigger() || c1->isTrigger();
        const float limit = trigger ? 0.0f : kContactDistance;
        bool touching = false;
        for (int p = 0; p < points && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= limit;
        if (!touching) continue;
        Raw raw;
        const bool swap = c0->GetInstanceID() > c1->GetInstanceID();
        raw.pair.a = swap ? c1 : c0;
        raw.pair.b = swap ? c0 : c1;
        raw.pair.idA = raw.pair.a->GetInstanceID();
        raw.pair.idB = raw.pair.b->GetInstanceID();
        raw.pair.regA = raw.pair.a->_registration;
        raw.pair.regB = raw.pair.b->_registration;
        raw.pair.trigger = trigger;
        raw.manifold = m;
        raw.aIsBody0 = !swap;
        if (!trigger) {
            const btCollisionObject* oA = swap ? o1 : o0;
            const btCollisionObject* oB = swap ? o0 : o1;
            raw.pair.relativeVelocity = VelocityOf(oB, raw.pair.b) - VelocityOf(oA, raw.pair.a);
            raw.pair.resting = !Awake(oA, raw.pair.a) && !Awake(oB, raw.pair.b);
        }
        _keys.push_back({raw.pair.idA, raw.pair.idB, static_cast<uint32_t>(i), static_cast<uint32_t>(_raw.size())});
        _raw.push_back(raw);
    }
    SortKeys();
    // The pairs come in id order now, so the manifolds are met in another
    // order than above: asked for ahead again.
    for (size_t i = 0; i < _keys.size();) {
        if (i + kFar < _keys.size()) {
            const Raw* ahead = &_raw[_keys[i + kFar].raw];
            Prefetch(ahead);
            Prefetch(&ahead->aIsBody0);
        }
        if (i + kMid < _keys.size()) {
            const Raw& ahead = _raw[_keys[i + kMid].raw];
            if (!ahead.pair.trigger) {
                const btManifoldPoint& first = ahead.manifold->getContactPoint(0);
                Prefetch(&first.m_positionWorldOnA);
                Prefetch(&first.m_appliedImpulse);
            }
        }
        Pair pair = _raw[_keys[i].raw].pair;
        pair.firstContact = static_cast<uint32_t>(_contacts.size());
        size_t j = i;
        for (; j < _keys.size() && _keys[j].idA == pair.idA && _keys[j].idB == pair.idB; ++j) {
            if (pair.trigger) continue;  // triggers carry no contact points
            const Raw& raw = _raw[_keys[j].raw];
            const btPersistentManifold* m = raw.manifold;
            // The manifold's body 0 may be either side of the pair.
            const bool aIsBody0 = raw.aIsBody0;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                if (pt.getDistance() > kContactDistance) continue;
                ContactData d;
                d.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
                d.normal = FromBt(aIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
                d.separation = pt.getDistance();
                d.impulse = pt.getAppliedImpulse();
                _contacts.push_back(d);
            }
        }
        pair.contactCount = static_cast<uint32_t>(_contacts.size()) - pair.firstContact;
        _current.push_back(pair);
        i = j;
    }
}

void ContactTracker::SortKeys() {
    const size_t n = _keys.size();
    uint64_t bits = 0;
    for (const Key& k : _keys) bits |= k.idA | k.idB;
    // A few hundred pairs (an arena) sort fastest by comparison.
    if (n < 512 || bits >> 32) {
        std::sort(_keys.begin(), _keys.end(), [](const Key& x, const Key& y) {
            if (x.idA != y.idA) return x.idA < y.idA;
            if (x.idB != y.idB) return x.idB < y.idB;
            return x.order < y.order;
        });
        return;
    }
    // Thousands of pairs whose ids fit in 32 bits: both in one number, sorted
    // by a stable radix sort, a byte at a time, skipping the bytes every
    // key shares. The keys were listed in manifold order, so pairs with
    // several manifolds keep it, as the comparison above would: a few linear
    // passes instead of a comparison sort's mispredicted branches.
    _packed.resize(n);
    _packedSpare.resize(n);
    for (size_t i = 0; i < n; ++i) _packed[i] = {_keys[i].idA << 32 | _keys[i].idB, static_cast<uint32_t>(i)};
    size_t counts[8][256] = {};
    for (const Packed& p : _packed)
        for (int b = 0; b < 8; ++b) ++counts[b][(p.key >> (8 * b)) & 255];
    for (int b = 0; b < 8 && n > 0; ++b) {
        size_t* count = counts[b];
        if (count[(_packed[0].key >> (8 * b)) & 255] == n) continue;
        size_t at = 0;
        for (int d = 0; d < 256; ++d) {
            const size_t c = count[d];
            count[d] = at;
            at += c;
        }
        for (const Packed& p : _packed) _packedSpare[count[(p.key >> (8 * b)) & 255]++] = p;
        _packed.swap(_packedSpare);
    }
    _sortedKeys.resize(n);
    for (size_t i = 0; i < n; ++i) _sortedKeys[i] = _keys[_packed[i].index];
    _keys.swap(_sortedKeys);
}

void ContactTracker::Dispatch() {
    DropForgotten();
    _events.clear();
    // Merge the two sorted lists.
    size_t p = 0, c = 0;
    auto make = [](Kind kind, const Pair& pair) {
        return Event{kind, pair.a, pair.b, pair.firstContact, pair.contactCount, pair.relativeVelocity};
    };
    auto before = [](const Pair& x, const Pair& y) { return x.idA < y.idA || (x.idA == y.idA && x.idB < y.idB); };
    while (p < _previous.size() || c < _current.size()) {
        if (c == _current.size() || (p < _previous.size() && before(_previous[p], _current[c]))) {
            const Pair& old = _previous[p++];
            _events.push_back(make(old.trigger ? Kind::TriggerExit : Kind::CollisionExit, old));
            _events.back().contactCount = 0;
        } else if (p == _previous.size() || before(_current[c], _previous[p])) {
            const Pair& now = _current[c++];
            _events.push_back(make(now.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, now));
        } else {
            const Pair& old = _previous[p++];
            const Pair& now = _current[c++];
            if (old.regA != now.regA || old.regB != now.regB || old.trigger != now.trigger) {
                // Re-registered or switched kind since: a new contact.
                _events.push_back(make(old.trigger ? Kind::TriggerExit : Kind::CollisionExit, old));
                _events.back().contactCount = 0;
                _events.push_back(make(now.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, now));
            } else if (!now.resting) {
                // As in the classic component engines: no collision stay
                // while every body of the pair sleeps.
                _events.push_back(make(now.trigger ? Kind::TriggerStay : Kind::CollisionStay, now));
            }
        }
    }
    // The current set becomes the previous one before any callback runs, so
    // colliders that leave during the callbacks are forgotten from it.
    _previous.swap(_current);
    _current.clear();
    _eventContacts.swap(_contacts);
    _contacts.clear();
    _gone.clear();
    _sending = true;
    for (size_t i = 0; i < _events.size(); ++i) {
        // Ahead: the colliders, then their objects, then those objects'
        // type arrays (all that a side without listeners costs). Only
        // colliders still in the world are followed: one that left may be
        // freed.
        if (i + kMid < _events.size())
            for (const Collider* c : {_events[i + kMid].a, _events[i + kMid].b})
                if (Alive(c)) PrefetchSender(c);
        if (i + kNear < _events.size())
            for (const Collider* c : {_events[i + kNear].a, _events[i + kNear].b})
                if (Alive(c)) PrefetchObjectOf(c);
        if (i + kNext < _events.size())
            for (const Collider* c : {_events[i + kNext].a, _events[i + kNext].b})
                if (Alive(c)) PrefetchTypesOf(c);
        // A copy: a callback may clear the tracker (a physics reset).
        const Event e = _events[i];
        Send(e);
    }
    _sending = false;
    _gone.clear();
    _events.clear();
}

void ContactTracker::Send(const Event& e) {
    const bool trigger = e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerStay || e.kind == Kind::TriggerExit;
    for (bool aSide : {true, false}) {
        if (!Alive(e)) return;
        if (trigger)
            SendTrigger(e.kind, e, aSide);
        else
            SendCollision(e.kind, e, aSide);
    }
}

bool ContactTracker::ListReceivers(Kind kind, Collider* self) {
    // The collider's object hears the contact, and so does the object of
    // its rigid body when that is another one.
    const uint8_t hook = HookOf(static_cast<int>(kind));
    _receivers.clear();
    CollectReceivers(self->gameObject(), hook, _receivers);
    if (Rigidbody* rb = self->_body; rb && rb->gameObject() != self->gameObject())
        CollectReceivers(rb->gameObject(), hook, _receivers);
    return !_receivers.empty();
}

template <class Fn>
void ContactTracker::ForEachReceiver(const Event& e, Fn&& fn) {
    // The pair is checked again before every call: a callback may destroy
    // either side.
    for (const Receiver& r : _receivers) {
        if (!Alive(e)) return;
        if (!StillThere(r)) continue;
        fn(r.behaviour);
    }
}

void ContactTracker::SendTrigger(Kind kind, const Event& e, bool aSide) {
    Collider* self = aSide ? e.a : e.b;
    Collider* other = aSide ? e.b : e.a;
    if (!ListReceivers(kind, self)) return;
    ForEachReceiver(e, [&](Behaviour* b) {
        switch (kind) {
            case Kind::TriggerEnter: b->OnTriggerEnter(other); break;
            case Kind::TriggerStay: b->OnTriggerStay(other); break;
            default: b->OnTriggerExit(other); break;
        }
    });
}

void ContactTracker::SendCollision(Kind kind, const Event& e, bool aSide) {
    Collider* self = aSide ? e.a : e.b;
    Collider* other = aSide ? e.b : e.a;
    // Most stays reach nobody: then no collision is built.
    if (!ListReceivers(kind, self)) return;
    Collision& collision = _collision;
    collision.contacts.clear();
    collision.impulse = Vector3::zero();
    collision.collider = other;
    collision.rigidbody = other->_body;
    collision.gameObject = other->gameObject();
    collision.transform = collision.rigidbody ? collision.rigidbody->transform() : other->transform();
    collision.relativeVelocity = aSide ? e.relativeVelocity : -e.relativeVelocity;
    const float sign = aSide ? 1.0f : -1.0f;
    // (A callback may have cleared the tracker since.)
    const uint32_t count = e.firstContact + e.contactCount <= _eventContacts.size() ? e.contactCount : 0;
    for (uint32_t i = 0; i < count; ++i) {
        const ContactData& d = _eventContacts[e.firstContact + i];
        ContactPoint cp;
        cp.point = d.point;
        cp.normal = d.normal * sign;
        cp.separation = d.separation;
        cp.thisCollider = self;
        cp.otherCollider = other;
        collision.contacts.push_back(cp);
        collision.impulse += cp.normal * d.impulse;
    }
    ForEachReceiver(e, [&](Behaviour* b) {
        switch (kind) {
            case Kind::CollisionEnter: b->OnCollisionEnter(collision); break;
            case Kind::CollisionStay: b->OnCollisionStay(collision); break;
            default: b->OnCollisionExit(collision); break;
        }
    });
}

void ContactTracker::Forget(const Collider* collider) {
    // Dropped from the pairs in one pass before they are next compared, so
    // removing many colliders in one frame costs one pass, not one each.
    _forgotten.push_back(collider);
    if (_sending) {
        auto at = std::lower_bound(_gone.begin(), _gone.end(), collider);
        if (at == _gone.end() || *at != collider) _gone.insert(at, collider);
    }
}

void ContactTracker::DropForgotten() {
    if (_forgotten.empty()) return;
    std::sort(_forgotten.begin(), _forgotten.end());
    auto gone = [this](const Collider* c) { return std::binary_search(_forgotten.begin(), _forgotten.end(), c); };
    auto touches = [&gone](const Pair& p) { return gone(p.a) || gone(p.b); };
    _previous.erase(std::remove_if(_previous.begin(), _previous.end(), touches), _previous.end());
    _forgotten.clear();
}

void ContactTracker::Clear() {
    _forgotten.clear();
    _raw.clear();
    _keys.clear();
    _previous.clear();
    _current.clear();
    _contacts.clear();
    _eventContacts.clear();
    _events.clear();
}

}  // namespace Pellmoor::Platform
