#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/core/Log.h"
#include "platform/physics/BulletFields.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/EngineBroadphase.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {

// The step's per-object walks follow pointers into objects spread over a
// large heap (Bullet's bodies and the engine's components, transforms and
// objects); in a big arena each object costs a cache miss. The walks ask for
// the objects a few places ahead, so those misses overlap instead of
// queueing behind each other. A hint only: nothing is read early.
constexpr size_t kAhead = 16;
// Loops that do little more than a store or two per object need a longer
// lead for a line to arrive from memory in time.
constexpr size_t kTightAhead = 4 * kAhead;

void PrefetchBytes(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (size_t o = 0; o < bytes; o += 64) __builtin_prefetch(c + o);
    __builtin_prefetch(c + bytes - 1);
}

template <class T> void PrefetchObject(const T* p) { PrefetchBytes(p, sizeof(T)); }

// Both lines a pass over pairs or manifolds reads of an object: its flags
// and island tag, and its activation state.
void PrefetchState(const btCollisionObject* o) {
    if (!o) return;
    __builtin_prefetch(BulletFields::Flags(o));
    __builtin_prefetch(BulletFields::Activation(o));
}

// Lets trigger pairs be tested even when both sides rest (a trigger switched
// on over a sleeping body must still see it).
class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if ((a->getUserIndex2() | b->getUserIndex2()) & kFlagTrigger) return true;
        return btCollisionDispatcher::needsCollision(a, b);
    }

    // The same walk as Bullet's (every pair of the cache, front to back, the
    // near callback on each; it never asks for a pair to be removed), with
    // what each pair reads fetched a few pairs ahead. A large arena keeps
    // thousands of pairs whose proxies, objects, algorithms and manifolds lie
    // all over the heap: walked one after the other, every pair waits for
    // each of them in turn.
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        if (info.m_deterministicOverlappingPairs) {
            btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
            return;
        }
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        const btNearCallback near = getNearCallback();
        // Three waves. First what the pair array names (the proxies and the
        // algorithm); then what those lead to (the objects, and the
        // manifold's last line, which holds its point count); then the
        // objects' shapes and, only where there are any, the contact points
        // (in most pairs the bounding boxes overlap while the shapes do not
        // touch: their manifolds are empty). A pair whose lines are near is
        // quick, so the waves lie 8 pairs apart for lines to arrive in time.
        constexpr int kLinkAhead = 24, kObjectAhead = 16, kPartAhead = 8, kRing = 16;
        const btPersistentManifold* ahead[kRing] = {};
        for (int i = 0; i < pairs.size(); ++i) {
            const int n = pairs.size();
            if (i + kLinkAhead < n) {
                const btBroadphasePair& p = pairs[i + kLinkAhead];
                __builtin_prefetch(p.m_pProxy0);
                __builtin_prefetch(p.m_pProxy1);
                if (p.m_algorithm) PrefetchAlgorithm(p.m_algorithm);
            }
            if (i + kObjectAhead < n) {
                const btBroadphasePair& p = pairs[i + kObjectAhead];
                PrefetchPairSide(static_cast<const btCollisionObject*>(p.m_pProxy0->m_clientObject));
                PrefetchPairSide(static_cast<const btCollisionObject*>(p.m_pProxy1->m_clientObject));
                const btPersistentManifold*& first = ahead[(i + kObjectAhead) % kRing];
                first = nullptr;
                if (p.m_algorithm) {
                    _manifolds.resize(0);
                    p.m_algorithm->getAllContactManifolds(_manifolds);
                    for (int k = 0; k < _manifolds.size(); ++k) PrefetchManifoldTail(_manifolds[k]);
                    if (_manifolds.size() > 0) first = _manifolds[0];
                }
            }
            if (i + kPartAhead < n) {
                const btBroadphasePair& p = pairs[i + kPartAhead];
                PrefetchShape(p.m_pProxy0->m_clientObject);
                PrefetchShape(p.m_pProxy1->m_clientObject);
                if (const btPersistentManifold* m = ahead[(i + kPartAhead) % kRing]) PrefetchPoints(m);
            }
            near(pairs[i], *this, info);
        }
    }

private:
    // A convex shape's margin lies past its first line (a sphere's radius
    // is its margin).
    static void PrefetchShape(const void* object) {
        const auto* o = static_cast<const btCollisionObject*>(object);
        const char* shape = reinterpret_cast<const char*>(o->getCollisionShape());
        __builtin_prefetch(shape);
        __builtin_prefetch(shape + 64);
    }
    // The pair algorithms are small (32 to 136 bytes); the convex one keeps
    // its manifold pointer past its first line.
    static void PrefetchAlgorithm(const btCollisionAlgorithm* a) {
        const char* p = reinterpret_cast<const char*>(a);
        __builtin_prefetch(p);
        __builtin_prefetch(p + 64);
        __builtin_prefetch(p + 112);
    }
    // What the near callback reads of an object: its placement, and the run
    // from its broadphase handle to its collide-with flag (shape, flags,
    // activation, friction, kind, user pointer and indices). Its motion
    // fields and ignore list between and after are left out.
    static void PrefetchPairSide(const btCollisionObject* o) {
        PrefetchBytes(&o->getWorldTransform(), sizeof(btTransform));
        const char* from = static_cast<const char*>(BulletFields::Handle(o));
        PrefetchBytes(from, static_cast<const char*>(BulletFields::CollideCheck(o)) + sizeof(int) - from);
    }
    // The manifold's last line: its objects, point count and thresholds.
    static void PrefetchManifoldTail(const btPersistentManifold* m) {
        const char* p = reinterpret_cast<const char*>(m);
        __builtin_prefetch(p + sizeof(btPersistentManifold) - 48);
        __builtin_prefetch(p + sizeof(btPersistentManifold) - 1);
    }
    // The contact points a manifold holds: refreshing them reads and writes
    // most of each.
    static void PrefetchPoints(const btPersistentManifold* m) {
        for (int k = 0; k < m->getNumContacts(); ++k) PrefetchObject(&m->getContactPoint(k));
    }
    btManifoldArray _manifolds;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& w) : _w(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return _w.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                             static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorld& _w;
};

bool LayerInMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
}

int LayerOf(const Component* c) { return c->gameObject() ? c->gameObject()->layer() : 0; }

const Rigidbody* OwnerBody(const btCollisionObject* o) {
    if (o->getUserIndex() == kObjectBody) return static_cast<const Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == kObjectCollider)
        return static_cast<const Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > btScalar(1e-12)) return false;
    return std::fabs(a.getRotation().dot(b.getRotation())) > btScalar(1.0 - 1e-9);
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Query filters shared by rays, sphere casts and overlaps.
struct QueryFilter {
    int mask;
    bool triggers;
    bool Accept(const Collider* c) const {
        return c && c->isInWorld() && LayerInMask(LayerOf(c), mask) && (triggers || !c->isTrigger());
    }
    bool AcceptProxy(const btBroadphaseProxy* proxy) const {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == kObjectBody) return (obj->getUserIndex2() & kFlagEmpty) == 0;
        if (obj->getUserIndex() == kObjectCollider) return Accept(static_cast<const Collider*>(obj->getUserPointer()));
        return false;
    }
};

int ChildOf(const btCollisionObject* obj, const btCollisionWorld::LocalShapeInfo* info) {
    return (obj->getUserIndex() == kObjectBody && info) ? info->m_triangleIndex : -1;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit {
        Collider* collider;
        btScalar fraction;
        btVector3 normal;
    };
    QueryFilter filter;
    bool all = false;
    std::vector<Hit> hits;

    explicit RayCollector(QueryFilter f, bool everyHit) : filter(f), all(everyHit) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.AcceptProxy(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_collisionObject;
        Collider* c = PhysicsWorld::ColliderOf(obj, ChildOf(obj, r.m_localShapeInfo));
        if (!filter.Accept(c)) return m_closestHitFraction;
        btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            hits.push_back({c, r.m_hitFraction, n});
            m_collisionObject = obj;
            return m_closestHitFraction;
        }
        if (hits.empty() || r.m_hitFraction < m_closestHitFraction) {
            hits.assign(1, Hit{c, r.m_hitFraction, n});
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = obj;
        }
        return m_closestHitFraction;
    }
};

struct SphereSweepCollector : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    Collider* collider = nullptr;
    btVector3 point, normal;
    explicit SphereSweepCollector(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.AcceptProxy(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_hitCollisionObject;
        Collider* c = PhysicsWorld::ColliderOf(obj, ChildOf(obj, r.m_localShapeInfo));
        if (!filter.Accept(c)) return m_closestHitFraction;
        if (collider && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        collider = c;
        m_closestHitFraction = r.m_hitFraction;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<Collider*>& out;
    OverlapCollector(QueryFilter f, const btCollisionObject* p, std::vector<Collider*>& o)
        : filter(f), probe(p), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.AcceptProxy(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool probeIsA = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = probeIsA ? index1 : index0;
        if (cp.getDistance() > 0) return 0;
        Collider* c = PhysicsWorld::ColliderOf(other, other->getUserIndex() == kObjectBody ? index : -1);
        if (filter.Accept(c)) out.push_back(c);
        return 0;
    }
};

// Solid obstacles of a character controller.
struct ControllerFilter {
    const PhysicsWorld& world;
    const btCollisionObject* self;
    int layer;
    bool dynamicBodies;  // sweeps stop at dynamic bodies; depenetration ignores them
    bool AcceptObject(const btCollisionObject* obj) const {
        if (obj == self) return false;
        const int flags = obj->getUserIndex2();
        if (flags & (kFlagTrigger | kFlagEmpty)) return false;
        if (!dynamicBodies && (flags & kFlagBody) && !(flags & kFlagKinematic)) return false;
        return obj->getUserIndex() == kObjectBody || obj->getUserIndex() == kObjectCollider;
    }
    bool Accept(const Collider* c) const {
        return c && c->isInWorld() && !c->isTrigger() && world.LayersCollide(layer, LayerOf(c));
    }
};

// The nearest hit; among hits at exactly the same fraction (a capsule meeting
// the seam of two blocks) the collider with the lowest instance id, so the
// answer does not depend on the order the objects are met in. Bullet reports
// only hits nearer than m_closestHitFraction; it is kept one step above the
// best fraction so that equal ones still arrive.
struct ControllerSweepCollector : btCollisionWorld::ConvexResultCallback {
    ControllerFilter filter;
    btVector3 direction;
    SweepHit best;
    btScalar bestFraction = 1;
    uint64_t bestId = 0;
    bool found = false;
    ControllerSweepCollector(ControllerFilter f, const btVector3& dir) : filter(f), direction(dir) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_hitCollisionObject;
        Collider* c = PhysicsWorld::ColliderOf(obj, ChildOf(obj, r.m_localShapeInfo));
        if (!filter.Accept(c)) return m_closestHitFraction;
        btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < btScalar(1e-12)) return m_closestHitFraction;
        n.normalize();
        // Obstacles the capsule slides along or moves away from do not stop it.
        if (n.dot(direction) > btScalar(-1e-4)) return m_closestHitFraction;
        const uint64_t id = c->GetInstanceID();
        if (found && (r.m_hitFraction > bestFraction || (r.m_hitFraction == bestFraction && id >= bestId)))
            return m_closestHitFraction;
        found = true;
        bestFraction = r.m_hitFraction;
        bestId = id;
        m_closestHitFraction = std::nextafter(r.m_hitFraction, btScalar(2));
        best.collider = c;
        best.fraction = r.m_hitFraction;
        best.point = FromBt(r.m_hitPointLocal);
        best.normal = FromBt(n);
        return m_closestHitFraction;
    }
};

struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
    struct Entry {
        Collider* collider;
        btScalar depth;
        btVector3 normal;
    };
    ControllerFilter filter;
    const btCollisionObject* probe;
    std::vector<Entry> entries;
    PenetrationCollector(ControllerFilter f, const btCollisionObject* p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const btScalar d = cp.getDistance();
        if (d > btScalar(-1e-5)) return 0;
        const bool probeIsA = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = probeIsA ? index1 : index0;
        Collider* c = PhysicsWorld::ColliderOf(other, other->getUserIndex() == kObjectBody ? index : -1);
        if (!filter.Accept(c)) return 0;
        const btVector3 n = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        for (Entry& e : entries)
            if (e.collider == c) {
                if (-d > e.depth) {
                    e.depth = -d;
                    e.normal = n;
                }
                return 0;
            }
        entries.push_back({c, -d, n});
        return 0;
    }
};

}  // namespace

// Bullet's world walks every collision object twice a step to find the few
// that are awake (their bounds, kinematic velocities). In an arena nearly
// everything is a resting trigger or wall, so these walks visit only what
// can be awake: the rigid bodies and the character controllers. The bounds
// are updated in Bullet's own object order, so the tree and the pair cache
// come out as they would from the full walk.
//
// Bullet's island pass does the same: twice a step it walks every object to
// number the dynamic ones for its union-find and to store their islands.
// Only rigid bodies can be dynamic, so the pass numbers them alone, in
// Bullet's object order (the same numbers, so the same islands). Everything
// else is static or kinematic and keeps the state the full walk would give it
// (no island, no solver body), which it gets once when it enters the world.
//
// The list of those objects changes only when objects enter or leave the
// world (Bullet's object order changes then too), so it is gathered again
// only after that.
class AwakeObjects {
public:
    explicit AwakeObjects(const PhysicsWorld& owner) : _owner(owner) {}
    void Changed() { _stale = true; }
    const std::vector<btCollisionObject*>& Get() {
        if (_stale) {
            _owner.CollectAwake(_list);
            _stale = false;
        }
        return _list;
    }
    static bool ByWorldIndex(const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    }
    bool Holds(const btCollisionObject* o) const { return std::binary_search(_list.begin(), _list.end(), o, ByWorldIndex); }

private:
    const PhysicsWorld& _owner;
    std::vector<btCollisionObject*> _list;
    bool _stale = true;
};

class EngineIslandManager : public btSimulationIslandManager {
public:
    explicit EngineIslandManager(AwakeObjects& awake) : _awake(awake) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher*) override {
        const std::vector<btCollisionObject*>& awake = _awake.Get();
#ifndef NDEBUG
        for (int i = 0; i < world->getCollisionObjectArray().size(); ++i) {
            const btCollisionObject* o = world->getCollisionObjectArray()[i];
            assert(o->isStaticOrKinematicObject() || _awake.Holds(o));
            assert(o->getIslandTag() == -1 || _awake.Holds(o));
        }
#endif
        int index = 0;
        const size_t n = awake.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + kTightAhead < n) PrefetchState(awake[i + kTightAhead]);
            btCollisionObject* o = awake[i];
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(btScalar(1));
        }
        initUnionFind(index);
        FindUnions(world);
    }

    void storeIslandActivationState(btCollisionWorld* world) override {
        int index = 0;
        const std::vector<btCollisionObject*>& awake = _awake.Get();
        const size_t n = awake.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + kTightAhead < n) PrefetchState(awake[i + kTightAhead]);
            btCollisionObject* o = awake[i];
            if (!o->isStaticOrKinematicObject()) {
                o->setIslandTag(getUnionFind().find(index));
                // Where buildIslands finds the object in the world's array.
                getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                ++index;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
        WarmManifolds(world->getDispatcher());
    }

private:
    // Bullet's findUnions (the same tests and unions in the same order),
    // with the pairs' proxies and objects asked for ahead: most pairs join a
    // body to a resting trigger whose object is nowhere near the cache.
    void FindUnions(btCollisionWorld* world) {
        btOverlappingPairCache* cache = world->getPairCache();
        const int n = cache->getNumOverlappingPairs();
        if (n == 0) return;
        const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
        constexpr int far = int(kTightAhead), near = int(kTightAhead) / 2;
        for (int i = 0; i < n; ++i) {
            if (i + far < n) {
                __builtin_prefetch(pairs[i + far].m_pProxy0);
                __builtin_prefetch(pairs[i + far].m_pProxy1);
            }
            if (i + near < n) {
                PrefetchState(static_cast<const btCollisionObject*>(pairs[i + near].m_pProxy0->m_clientObject));
                PrefetchState(static_cast<const btCollisionObject*>(pairs[i + near].m_pProxy1->m_clientObject));
            }
            const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            if (a && a->mergesSimulationIslands() && b && b->mergesSimulationIslands())
                getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }

    // Bullet's island building, next in the step, reads every manifold's
    // pair of objects and the flags and activation state of both; they are
    // asked for here, the manifolds' object pointers (just before its public
    // companion fields) first, so that pass finds them near.
    static void WarmManifolds(btDispatcher* dispatcher) {
        const int n = dispatcher->getNumManifolds();
        btPersistentManifold** manifolds = dispatcher->getInternalManifoldPointer();
        constexpr int far = 2 * int(kAhead);
        for (int i = 0; i < std::min(n, far); ++i) PrefetchBodies(manifolds[i]);
        for (int i = 0; i < n; ++i) {
            if (i + far < n) PrefetchBodies(manifolds[i + far]);
            const btPersistentManifold* m = manifolds[i];
            PrefetchState(m->getBody0());
            PrefetchState(m->getBody1());
        }
    }
    static void PrefetchBodies(const btPersistentManifold* m) {
        const char* companion = reinterpret_cast<const char*>(&m->m_companionIdA);
        __builtin_prefetch(companion - 2 * sizeof(void*) - 3 * sizeof(int));
        __builtin_prefetch(companion);
    }

    AwakeObjects& _awake;
};

// Bullet's solver converts each batch of islands in two passes: every body
// (its placement, mass, velocities, forces, inertia) and then every manifold
// (its contact points and both objects). The bodies and manifolds of a batch
// lie all over the heap; asked for together before each pass, their misses
// overlap instead of coming one after the other. A batch holds some dozens of
// each (Bullet gathers islands until a batch holds 128 items); the first
// ones are fetched, so a huge island cannot flush the cache before its turn.
class EngineSolver : public btSequentialImpulseConstraintSolver {
public:
    void convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override {
        // Most are rigid bodies (a character controller's object is smaller;
        // a hint past its end is harmless).
        for (int i = 0; i < std::min(numBodies, kBatchAhead); ++i) PrefetchBytes(bodies[i], sizeof(btRigidBody));
        btSequentialImpulseConstraintSolver::convertBodies(bodies, numBodies, info);
    }
    void convertContacts(btPersistentManifold** manifolds, int numManifolds, const btContactSolverInfo& info) override {
        // The manifolds' last lines (objects, point count) and first points,
        // then, once the counts are near, their other points.
        const int ahead = std::min(numManifolds, kBatchAhead);
        for (int i = 0; i < ahead; ++i) {
            const char* m = reinterpret_cast<const char*>(manifolds[i]);
            __builtin_prefetch(m + sizeof(btPersistentManifold) - 48);
            __builtin_prefetch(m + sizeof(btPersistentManifold) - 1);
            PrefetchBytes(&manifolds[i]->getContactPoint(0), sizeof(btManifoldPoint));
        }
        for (int i = 0; i < ahead; ++i)
            for (int k = 1; k < manifolds[i]->getNumContacts(); ++k)
                PrefetchBytes(&manifolds[i]->getContactPoint(k), sizeof(btManifoldPoint));
        btSequentialImpulseConstraintSolver::convertContacts(manifolds, numManifolds, info);
    }

private:
    static constexpr int kBatchAhead = 96;
};

class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    EngineDynamicsWorld(const PhysicsWorld& owner, btDispatcher* d, btBroadphaseInterface* b,
                        btConstraintSolver* s, btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), _owner(owner), _awake(owner) {
        // The base world made its own island manager and owns it; the
        // replacement is allocated the way the base frees it.
        if (m_ownsIslandManager) {
            m_islandManager->~btSimulationIslandManager();
            btAlignedFree(m_islandManager);
        }
        void* mem = btAlignedAlloc(sizeof(EngineIslandManager), 16);
        m_islandManager = new (mem) EngineIslandManager(_awake);
        m_ownsIslandManager = true;
    }

    void updateAabbs() override {
        const std::vector<btCollisionObject*>& awake = _awake.Get();
#ifndef NDEBUG
        // Nothing else may be awake, or its bounds would go stale.
        for (int i = 0; i < m_collisionObjects.size(); ++i)
            assert(!m_collisionObjects[i]->isActive() || _awake.Holds(m_collisionObjects[i]));
#endif
        // Each update reads the object, its shape and its tree leaf: asked
        // for in three waves, the object first.
        const size_t n = awake.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) PrefetchObject(awake[i + kAhead]);
            if (i + kAhead / 2 < n) {
                const btCollisionObject* o = awake[i + kAhead / 2];
                __builtin_prefetch(o->getCollisionShape());
                PrefetchObject(static_cast<const btDbvtProxy*>(o->getBroadphaseHandle()));
            }
            if (i + kAhead / 4 < n)
                if (auto* proxy = static_cast<const btDbvtProxy*>(awake[i + kAhead / 4]->getBroadphaseHandle()))
                    PrefetchObject(proxy->leaf);
            btCollisionObject* o = awake[i];
            if (o->isActive()) updateSingleAabb(o);
        }
    }

    void saveKinematicState(btScalar timeStep) override { _owner.SaveKinematicStates(timeStep); }

    // The three passes of Bullet's step over every dynamic body, as Bullet
    // does them (the same calls in the same order), with the bodies asked for
    // ahead. Each pass finds its bodies' lines gone from the cache again:
    // a thousand bodies are more than it holds.
    void applyGravity() override {
        const int n = m_nonStaticRigidBodies.size();
        for (int i = 0; i < n; ++i) {
            if (i + int(kAhead) < n) PrefetchObject(m_nonStaticRigidBodies[i + int(kAhead)]);
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isActive()) body->applyGravity();
        }
    }

    void predictUnconstraintMotion(btScalar timeStep) override {
        const int n = m_nonStaticRigidBodies.size();
        for (int i = 0; i < n; ++i) {
            if (i + int(kAhead) < n) PrefetchObject(m_nonStaticRigidBodies[i + int(kAhead)]);
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isStaticOrKinematicObject()) {
                body->applyDamping(timeStep);
                body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
            }
        }
    }

    void integrateTransforms(btScalar timeStep) override {
        // Bullet's own pass, run a run of bodies at a time; its restitution
        // extra is left to Bullet whole.
        if (getApplySpeculativeContactRestitution()) {
            btDiscreteDynamicsWorld::integrateTransforms(timeStep);
            return;
        }
        const int n = m_nonStaticRigidBodies.size();
        constexpr int run = int(kAhead);
        for (int i = 0; i < std::min(n, run); ++i) PrefetchObject(m_nonStaticRigidBodies[i]);
        for (int i = 0; i < n; i += run) {
            for (int j = i + run; j < std::min(n, i + 2 * run); ++j) PrefetchObject(m_nonStaticRigidBodies[j]);
            integrateTransformsInternal(&m_nonStaticRigidBodies[i], std::min(run, n - i), timeStep);
        }
    }

    // Every entry and exit changes Bullet's object order.
    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        _awake.Changed();
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    }
    void removeCollisionObject(btCollisionObject* o) override {
        _awake.Changed();
        btDiscreteDynamicsWorld::removeCollisionObject(o);
    }
    void addRigidBody(btRigidBody* body) override {
        _awake.Changed();
        btDiscreteDynamicsWorld::addRigidBody(body);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        _awake.Changed();
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    }
    void removeRigidBody(btRigidBody* body) override {
        _awake.Changed();
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

private:
    const PhysicsWorld& _owner;
    AwakeObjects _awake;
};

void PhysicsWorld::CollectAwake(std::vector<btCollisionObject*>& out) const {
    out.clear();
    for (const BodySlot& s : _slots)
        if (s.body->getBroadphaseHandle()) out.push_back(s.body);
    for (const Collider* c : _controllers)
        if (c->_object && c->_object->getBroadphaseHandle()) out.push_back(c->_object.get());
    std::sort(out.begin(), out.end(), AwakeObjects::ByWorldIndex);
}

void PhysicsWorld::SaveKinematicStates(btScalar timeStep) const {
    const size_t n = _slots.size();
    for (size_t i = 0; i < n; ++i) {
        // Only the kind and the activation state are read of most bodies.
        if (i + kAhead < n) PrefetchState(_slots[i + kAhead].body);
        btRigidBody* body = _slots[i].body;
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
    }
}

struct PhysicsWorld::Bullet {
    explicit Bullet(const PhysicsWorld& w) : world(w, &dispatcher, &broadphase, &solver, &config), filter(w) {}
    // Bullet fills its manifold and pair-algorithm pools when the world is
    // made (4,096 entries each by default, about 4.4 MB resident in every
    // run). An arena keeps a few hundred pairs alive; beyond the pool a block
    // comes from BulletHeap's slabs, which are as compact, so a small pool
    // costs nothing in a big world and saves the memory in every other.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    Dispatcher dispatcher{&config};
    EngineBroadphase broadphase;
    EngineSolver solver;
    EngineDynamicsWorld world;
    PairFilter filter;
};

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components destroyed during program exit still leave it.
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld::PhysicsWorld() {
    BulletHeap::Install();
    std::fill(std::begin(_collides), std::end(_collides), ~0u);
    CreateBulletWorld();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::CreateBulletWorld() {
    _contacts.Clear();
    _world = nullptr;
    _bt.reset();
    _bt = std::make_unique<Bullet>(*this);
    _world = &_bt->world;
    _world->setGravity(ToBt(_gravity));
    _world->getPairCache()->setOverlapFilterCallback(&_bt->filter);
    // Resting objects keep their bounds; the engine updates them when it moves them.
    _world->setForceUpdateAllAabbs(false);
    // A moved object's tree box reaches ahead along its last motion, so a
    // steady mover (a swimming duck) re-enters the tree every few steps
    // rather than every step.
    _bt->broadphase.m_prediction = btScalar(2);
    // Bodies that stay (almost) still for half a second go to sleep and cost
    // nothing until something touches them.
    gDeactivationTime = btScalar(0.5);
    _used = false;
    _mirrored = false;
    _staleReach = 0.0f;
}

btCollisionShape* PhysicsWorld::PlaceholderShape() {
    static btSphereShape* shape = new btSphereShape(btScalar(0.05));
    return shape;
}

// Lookup --------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int child) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kObjectCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kObjectBody) return nullptr;
    // A body with one collider at its origin uses that collider's shape
    // directly, and the shape names its collider: found without reading the
    // body (the contact pass asks this for thousands of manifolds a step).
    const btCollisionShape* shape = object->getCollisionShape();
    if (!(object->getUserIndex2() & kFlagEmpty) && !shape->isCompound()) {
        auto* c = static_cast<Collider*>(shape->getUserPointer());
        assert(!static_cast<Rigidbody*>(object->getUserPointer())->_solids.empty() &&
               c == static_cast<Rigidbody*>(object->getUserPointer())->_solids.front());
        return c;
    }
    auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
    if (rb->_empty) return nullptr;
    btCompoundShape* compound = rb->_compound.get();
    if (shape != compound) return rb->_solids.empty() ? nullptr : rb->_solids.front();
    const int n = compound->getNumChildShapes();
    if (child < 0 || child >= n)
        return n == 1 ? static_cast<Collider*>(compound->getChildShape(0)->getUserPointer()) : nullptr;
    return static_cast<Collider*>(compound->getChildShape(child)->getUserPointer());
}

Rigidbody* PhysicsWorld::FindBodyFor(const Collider* c) {
    Collider* own = const_cast<Collider*>(c);
    if (Detail::ComponentAs<CharacterController>(own) || Detail::ComponentAs<MeshCollider>(own)) return nullptr;
    for (Transform* t = c->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!go) break;
        for (const auto& comp : go->components())
            if (auto* rb = Detail::ComponentAs<Rigidbody>(comp.get()); rb && rb->_inWorld) return rb;
    }
    return nullptr;
}

// Filtering -----------------------------------------------------------------

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (_collides[a] & (1u << b)) != 0;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("Physics: layer numbers must lie in 0..31 (got " + std::to_string(a) + " and " + std::to_string(b) +
                   ")");
        return;
    }
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        _collides[a] |= 1u << b;
        _collides[b] |= 1u << a;
    } else {
        _collides[a] &= ~(1u << b);
        _collides[b] &= ~(1u << a);
    }
    _matrixDirty = true;
}

bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    const int fa = a->getUserIndex2();
    const int fb = b->getUserIndex2();
    if ((fa | fb) & kFlagEmpty) return false;
    if (!LayersCollide(a->getUserIndex3(), b->getUserIndex3())) return false;
    constexpr int moving = kFlagController | kFlagBody | kFlagAttached;
    if (!(fa & moving) && !(fb & moving)) return false;  // two static colliders never meet
    // Parts of one body never meet. Only a body and the triggers attached to
    // it move with one; a static collider, a loose trigger or a controller
    // has no owner from the moment it enters the world, so its collider (a
    // cache miss in a large arena) need not be read.
    constexpr int owned = kFlagBody | kFlagAttached;
    if ((fa & owned) && (fb & owned))
        if (const Rigidbody* ra = OwnerBody(a); ra && ra == OwnerBody(b)) return false;
    if ((fa | fb) & kFlagTrigger) return true;
    // Solid against solid: only a dynamic body reacts.
    const bool dynA = (fa & kFlagBody) && !(fa & kFlagKinematic);
    const bool dynB = (fb & kFlagBody) && !(fb & kFlagKinematic);
    return dynA || dynB;
}

int PhysicsWorld::ObjectFlagsFor(const Collider* c, const Rigidbody* attachedTo) const {
    if (Detail::ComponentAs<CharacterController>(const_cast<Collider*>(c))) return kFlagController;
    int flags = c->isTrigger() ? kFlagTrigger : 0;
    if (attachedTo) flags |= kFlagAttached;
    return flags;
}

void PhysicsWorld::RefreshAllProxies() {
    _matrixDirty = false;
    for (Collider* c : _colliders)
        if (c->_object && c->_object->getBroadphaseHandle()) _world->refreshBroadphaseProxy(c->_object.get());
    for (const BodySlot& s : _slots) _world->refreshBroadphaseProxy(s.body);
}

// Shapes and placement ------------------------------------------------------

void PhysicsWorld::EnsureShape(Collider* c) {
    if (c->_inWorld) {
        MirrorCollider(c);
        return;
    }
    if (!c->transform()) return;
    const Vector3 scale = c->transform()->lossyScale();
    if (c->_shape && !c->_shapeDirty && scale == c->_builtScale) return;
    c->_shape = c->CreateShape(scale);
    c->_builtScale = scale;
    c->_shapeDirty = false;
}

namespace {
btTransform RelativePose(const Rigidbody* rb, const Vector3& p, const Quaternion& q) {
    Transform* bt = rb->transform();
    const Quaternion inv = Quaternion::Inverse(bt->rotation());
    return ToBt(inv * (p - bt->position()), inv * q);
}
}  // namespace

void PhysicsWorld::MirrorCollider(Collider* c) { SyncCollider(c, false); }

void PhysicsWorld::RefreshCollider(Collider* c) { SyncCollider(c, true); }

void PhysicsWorld::SyncCollider(Collider* c, bool force) {
    if (!c->_inWorld) return;
    Transform* t = c->transform();
    const uint32_t stamp = t->changeStamp();
    const int layer = LayerOf(c);
    if (!force && stamp == c->_syncedStamp && layer == c->_syncedLayer && !c->_shapeDirty) return;
    const Vector3 scale = t->lossyScale();
    std::unique_ptr<btCollisionShape> old;
    if (c->_shapeDirty || !c->_shape || !(scale == c->_builtScale)) {
        std::unique_ptr<btCollisionShape> shape = c->CreateShape(scale);
        c->_builtScale = scale;
        c->_shapeDirty = false;
        if (!shape) {
            RemoveCollider(c);
            c->_shape.reset();
            return;
        }
        old = std::move(c->_shape);
        c->_shape = std::move(shape);
    }
    Vector3 p;
    Quaternion q;
    c->WorldPose(p, q);
    if (c->_inCompound) {
        // A solid collider inside its body's compound.
        Rigidbody* rb = c->_body;
        btCompoundShape* compound = rb->_compound.get();
        const btCollisionShape* current = old ? old.get() : c->_shape.get();
        int index = -1;
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (compound->getChildShape(i) == current) index = i;
        const btTransform local = RelativePose(rb, p, q);
        if (old || index < 0) {
            if (index >= 0) compound->removeChildShapeByIndex(index);
            c->_shape->setUserPointer(c);
            compound->addChildShape(local, c->_shape.get());
            UpdateBodyMass(rb);
            rb->_body->activate(true);
        } else if (!SameTransform(local, compound->getChildTransform(index))) {
            compound->updateChildTransform(index, local, true);
            UpdateBodyMass(rb);
            rb->_body->activate(true);
        }
        if (rb->_inWorld) _world->updateSingleAabb(rb->_body.get());
    } else {
        btCollisionObject* obj = c->_object.get();
        if (old) {
            obj->setCollisionShape(c->_shape.get());
            _bt->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(obj->getBroadphaseHandle(),
                                                                           &_bt->dispatcher);
        }
        const btTransform tr = ToBt(p, q);
        obj->setWorldTransform(tr);
        obj->setInterpolationWorldTransform(tr);
        if (layer != c->_syncedLayer) {
            obj->setUserIndex3(layer);
            _world->refreshBroadphaseProxy(obj);
        } else {
            _world->updateSingleAabb(obj);
        }
    }
    // Static and kinematic solids can move onto a resting controller.
    if (!c->isTrigger() && !Detail::ComponentAs<CharacterController>(c) && (!c->_inCompound || c->_body->_isKinematic))
        ++_solidChanges;
    c->_syncedStamp = stamp;
    c->_syncedLayer = layer;
}

void PhysicsWorld::PlaceObject(Collider* c, const Vector3& position, const Quaternion& rotation) {
    if (!c->_inWorld || !c->_object || !c->_object->getBroadphaseHandle()) return;
    btCollisionObject* obj = c->_object.get();
    const btTransform tr = ToBt(position, rotation);
    obj->setWorldTransform(tr);
    obj->setInterpolationWorldTransform(tr);
    _world->updateSingleAabb(obj);
    c->_syncedStamp = c->transform()->changeStamp();
}

// Registration --------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->_inWorld || !c->gameObject() || !c->transform()) return;
    if (_used && _colliders.empty() && _slots.empty()) CreateBulletWorld();
    const Vector3 scale = c->transform()->lossyScale();
    if (!c->_shape || c->_shapeDirty || !(scale == c->_builtScale)) {
        c->_shape = c->CreateShape(scale);
        c->_builtScale = scale;
        c->_shapeDirty = false;
    }
    if (!c->_shape) return;  // nothing to collide with yet (an empty mesh)
    _used = true;
    c->_inWorld = true;
    c->_registration = ++_registrations;
    c->_worldSlot = _colliders.size();
    _colliders.push_back(c);
    c->transform()->Watch();
    c->_syncedStamp = c->transform()->changeStamp();
    c->_syncedLayer = LayerOf(c);
    Rigidbody* rb = FindBodyFor(c);
    if (rb && !c->isTrigger())
        AttachToBody(c, rb);
    else
        AddStandalone(c, rb);
    if (!c->isTrigger()) ++_solidChanges;
    c->_recentSlot = _recentColliders.size();
    _recentColliders.push_back(c);
}

void PhysicsWorld::AddStandalone(Collider* c, Rigidbody* attachedTo) {
    if (!c->_object) c->_object = std::make_unique<btCollisionObject>();
    btCollisionObject* obj = c->_object.get();
    obj->setCollisionShape(c->_shape.get());
    obj->setUserPointer(c);
    obj->setUserIndex(kObjectCollider);
    obj->setUserIndex2(ObjectFlagsFor(c, attachedTo));
    obj->setUserIndex3(c->_syncedLayer);
    const bool controller = Detail::ComponentAs<CharacterController>(c) != nullptr;
    int flags = 0;
    if (controller)
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    else if (attachedTo)
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger() && !controller) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    Vector3 p;
    Quaternion q;
    c->WorldPose(p, q);
    const btTransform tr = ToBt(p, q);
    obj->setWorldTransform(tr);
    obj->setInterpolationWorldTransform(tr);
    // Controllers stay awake so they wake the bodies they touch; everything
    // else rests and has its bounds updated when it is moved.
    obj->forceActivationState(controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // The island state Bullet's full island pass would give a static or
    // kinematic object; the engine's pass never visits it (see
    // EngineIslandManager).
    obj->setIslandTag(-1);
    obj->setCompanionId(-2);
    obj->setHitFraction(btScalar(1));
    // The body first: entering the broadphase pairs the object at once, and
    // the pair filter keeps a trigger away from the body it moves with.
    c->_body = attachedTo;
    _world->addCollisionObject(obj);
    if (controller) _controllers.push_back(c);
    if (attachedTo) attachedTo->_triggers.push_back(c);
}

void PhysicsWorld::AttachToBody(Collider* c, Rigidbody* rb) {
    Vector3 p;
    Quaternion q;
    c->WorldPose(p, q);
    c->_shape->setUserPointer(c);
    rb->_compound->addChildShape(RelativePose(rb, p, q), c->_shape.get());
    rb->_solids.push_back(c);
    c->_body = rb;
    c->_inCompound = true;
    UpdateBodyMass(rb);
    rb->_body->activate(true);
    _world->updateSingleAabb(rb->_body.get());
}

void PhysicsWorld::DetachFromBody(Collider* c) {
    Rigidbody* rb = c->_body;
    btCompoundShape* compound = rb->_compound.get();
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (compound->getChildShape(i) == c->_shape.get()) {
            compound->removeChildShapeByIndex(i);
            break;
        }
    rb->_solids.erase(std::remove(rb->_solids.begin(), rb->_solids.end(), c), rb->_solids.end());
    c->_inCompound = false;
    UpdateBodyMass(rb);
    rb->_body->activate(true);
    if (rb->_inWorld) _world->updateSingleAabb(rb->_body.get());
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->_inWorld) return;
    _contacts.Forget(c);
    if (c->_inCompound) {
        DetachFromBody(c);
    } else {
        btCollisionObject* obj = c->_object.get();
        btVector3 min, max;
        obj->getCollisionShape()->getAabb(obj->getWorldTransform(), min, max);
        _world->removeCollisionObject(obj);
        if (auto it = std::find(_controllers.begin(), _controllers.end(), c); it != _controllers.end()) {
            *it = _controllers.back();
            _controllers.pop_back();
        }
        if (Rigidbody* rb = c->_body)
            rb->_triggers.erase(std::remove(rb->_triggers.begin(), rb->_triggers.end(), c), rb->_triggers.end());
        // Bodies resting on a solid collider that goes away must fall.
        if (!c->isTrigger()) WakeBodiesNear(min, max);
    }
    c->_body = nullptr;
    c->_inWorld = false;
    // By its noted place, not a search: a scene replaced in the frame it was
    // built removes thousands of colliders that are all still recent.
    if (const size_t at = c->_recentSlot; at < _recentColliders.size() && _recentColliders[at] == c) {
        _recentColliders[at] = _recentColliders.back();
        _recentColliders[at]->_recentSlot = at;
        _recentColliders.pop_back();
    }
    c->_recentSlot = static_cast<size_t>(-1);
    const size_t slot = c->_worldSlot;
    if (slot < _colliders.size() && _colliders[slot] == c) {
        _colliders[slot] = _colliders.back();
        _colliders[slot]->_worldSlot = slot;
        _colliders.pop_back();
    }
    c->_worldSlot = static_cast<size_t>(-1);
}

namespace {
bool NearBox(const btRigidBody* body, const btVector3& min, const btVector3& max) {
    const btScalar margin(0.1);
    btVector3 bmin, bmax;
    body->getAabb(bmin, bmax);
    return bmin.x() <= max.x() + margin && bmax.x() >= min.x() - margin && bmin.y() <= max.y() + margin &&
           bmax.y() >= min.y() - margin && bmin.z() <= max.z() + margin && bmax.z() >= min.z() - margin;
}

// The bodies near a box, found through Bullet's tree rather than a walk
// over every body: destroying many solids at once stays linear.
struct NearBodies : btBroadphaseAabbCallback {
    btVector3 min, max;
    std::vector<btRigidBody*>& out;
    NearBodies(const btVector3& lo, const btVector3& hi, std::vector<btRigidBody*>& o) : min(lo), max(hi), out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() != kObjectBody) return true;
        auto* body = static_cast<btRigidBody*>(obj);
        if (NearBox(body, min, max)) out.push_back(body);
        return true;
    }
};
}  // namespace

void PhysicsWorld::WakeBodiesNear(const btVector3& min, const btVector3& max) {
    // A body's box in the tree holds its shape where the last step found it;
    // the search box reaches out by as far as a step can have carried it.
    const btVector3 reach(btScalar(0.1) + _staleReach, btScalar(0.1) + _staleReach, btScalar(0.1) + _staleReach);
    _near.clear();
    NearBodies near(min, max, _near);
    _bt->broadphase.aabbTest(min - reach, max + reach, near);
#ifndef NDEBUG
    // The same bodies a walk over every body finds.
    size_t found = 0;
    for (const BodySlot& s : _slots)
        if (NearBox(s.body, min, max)) {
            ++found;
            assert(std::find(_near.begin(), _near.end(), s.body) != _near.end());
        }
    assert(found == _near.size());
#endif
    for (btRigidBody* body : _near) body->activate(true);
    _near.clear();
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->_inWorld || !rb->gameObject()) return;
    if (_used && _colliders.empty() && _slots.empty()) CreateBulletWorld();
    _used = true;
    rb->EnsureBody();
    btRigidBody* body = rb->_body.get();
    Transform* t = rb->transform();
    const btTransform tr = ToBt(t->position(), t->rotation());
    body->setWorldTransform(tr);
    body->setInterpolationWorldTransform(tr);
    body->setUserPointer(rb);
    body->setUserIndex(kObjectBody);
    rb->_syncedLayer = LayerOf(rb);
    body->setUserIndex3(rb->_syncedLayer);
    rb->_syncedStamp = t->changeStamp();
    UpdateBodyFlags(rb);
    _world->addRigidBody(body);
    UpdateBodyFlags(rb);  // adding resets gravity and activation
    rb->_inWorld = true;
    rb->_worldSlot = _slots.size();
    _slots.push_back({rb, body, rb->gameObject()});
    rb->_recentSlot = _recentBodies.size();
    _recentBodies.push_back(rb);
    // Colliders already in the world below this body now move with it.
    std::vector<Collider*> below = rb->gameObject()->GetComponentsInChildren<Collider>(false);
    for (Collider* c : below)
        if (c->_inWorld && c->_body != rb && FindBodyFor(c) == rb) {
            RemoveCollider(c);
            AddCollider(c);
        }
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (!rb->_inWorld) return;
    std::vector<Collider*> attached = rb->_solids;
    attached.insert(attached.end(), rb->_triggers.begin(), rb->_triggers.end());
    for (Collider* c : attached) RemoveCollider(c);
    btRigidBody* body = rb->_body.get();
    btVector3 min, max;
    body->getAabb(min, max);
    _world->removeRigidBody(body);
    rb->_inWorld = false;
    if (const size_t at = rb->_recentSlot; at < _recentBodies.size() && _recentBodies[at] == rb) {
        _recentBodies[at] = _recentBodies.back();
        _recentBodies[at]->_recentSlot = at;
        _recentBodies.pop_back();
    }
    rb->_recentSlot = static_cast<size_t>(-1);
    const size_t slot = rb->_worldSlot;
    if (slot < _slots.size() && _slots[slot].rb == rb) {
        _slots[slot] = _slots.back();
        _slots[slot].rb->_worldSlot = slot;
        _slots.pop_back();
    }
    rb->_worldSlot = static_cast<size_t>(-1);
    // Its colliders stay in the world on their own (or with a body above).
    for (Collider* c : attached)
        if (c->isActiveAndEnabled() && c->gameObject()->activeInHierarchy() && !c->IsDestroyRequested() &&
            !c->gameObject()->IsDestroyRequested())
            AddCollider(c);
    WakeBodiesNear(min, max);
}

void PhysicsWorld::RefreshBody(Rigidbody* rb) {
    if (!rb->_body) return;
    if (!rb->_inWorld) {
        UpdateBodyFlags(rb);
        return;
    }
    btRigidBody* body = rb->_body.get();
    _world->removeRigidBody(body);
    UpdateBodyFlags(rb);
    _world->addRigidBody(body);
    UpdateBodyFlags(rb);
}

void PhysicsWorld::UpdateBodyMass(Rigidbody* rb) {
    btRigidBody* body = rb->_body.get();
    btCompoundShape* compound = rb->_compound.get();
    const bool empty = compound->getNumChildShapes() == 0;
    btCollisionShape* shape = empty ? PlaceholderShape() : compound;
    // One collider at the body's origin: no compound needed.
    if (compound->getNumChildShapes() == 1) {
        const btTransform& local = compound->getChildTransform(0);
        if (local.getOrigin().length2() < btScalar(1e-12) && std::fabs(local.getRotation().w()) > btScalar(1.0 - 1e-7))
            shape = compound->getChildShape(0);
    }
    rb->_empty = empty;
    int flags = body->getUserIndex2() & ~kFlagEmpty;
    body->setUserIndex2(flags | (empty ? kFlagEmpty : 0));
    if (body->getCollisionShape() != shape) {
        body->setCollisionShape(shape);
        if (rb->_inWorld && body->getBroadphaseHandle()) _world->refreshBroadphaseProxy(body);
    }
    if (rb->_isKinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (empty) {
            // A solid sphere of radius 0.5.
            const btScalar i = btScalar(0.1) * rb->_mass;
            inertia.setValue(i, i, i);
        } else {
            shape->calculateLocalInertia(rb->_mass, inertia);
        }
        body->setMassProps(rb->_mass, inertia);
    }
    body->updateInertiaTensor();
    btVector3 center;
    btScalar radius;
    shape->getBoundingSphere(center, radius);
    rb->_reach = float(center.length() + radius);
}

void PhysicsWorld::UpdateBodyFlags(Rigidbody* rb) {
    btRigidBody* body = rb->_body.get();
    int cf = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb->_isKinematic) cf |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(cf);
    UpdateBodyMass(rb);
    if (rb->_useGravity && !rb->_isKinematic) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(ToBt(_gravity));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    const int c = rb->_constraints;
    body->setLinearFactor(
        btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1, (c & FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(
        btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1, (c & FreezeRotationZ) ? 0 : 1));
    int flags = kFlagBody | (rb->_isKinematic ? kFlagKinematic : 0) | (rb->_empty ? kFlagEmpty : 0);
    body->setUserIndex2(flags);
    if (rb->_isKinematic) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION || body->getActivationState() == ISLAND_SLEEPING) {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    rb->_dampedStep = 0;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    if (!IsFinite(g)) {
        Log::Error("Physics: gravity must be finite");
        return;
    }
    _gravity = g;
    _world->setGravity(ToBt(g));
    for (const BodySlot& s : _slots)
        if (s.rb->_useGravity && !s.rb->_isKinematic) s.body->setGravity(ToBt(g));
}

// Step ----------------------------------------------------------------------

void PhysicsWorld::SyncBody(const BodySlot& slot, float dt) {
    Rigidbody* rb = slot.rb;
    btRigidBody* body = slot.body;
    assert(rb->_body.get() == body && rb->gameObject() == slot.go);
    Transform* t = slot.go->transform();
    const int layer = slot.go->layer();
    if (layer != rb->_syncedLayer) {
        rb->_syncedLayer = layer;
        body->setUserIndex3(layer);
        _world->refreshBroadphaseProxy(body);
    }
    const uint32_t stamp = t->changeStamp();
    const bool moveTarget = dt > 0 && (rb->_hasMovePosition || rb->_hasMoveRotation);
    if (moveTarget) {
        btTransform tr = body->getWorldTransform();
        if (stamp != rb->_syncedStamp) tr = ToBt(t->position(), t->rotation());
        if (rb->_hasMovePosition) tr.setOrigin(ToBt(rb->_movePosition));
        if (rb->_hasMoveRotation) tr.setRotation(ToBt(rb->_moveRotation.normalized()));
        body->setWorldTransform(tr);
        // A kinematic body gets the velocity of the move from its previous
        // placement; a dynamic one is placed there.
        if (!rb->_isKinematic) {
            body->setInterpolationWorldTransform(tr);
            body->activate(true);
        }
        _world->updateSingleAabb(body);
        if (rb->_isKinematic) ++_solidChanges;
    } else if (stamp != rb->_syncedStamp) {
        const btTransform tr = ToBt(t->position(), t->rotation());
        body->setWorldTransform(tr);
        body->setInterpolationWorldTransform(tr);
        if (!rb->_isKinematic) body->activate(true);
        _world->updateSingleAabb(body);
        rb->_syncedStamp = stamp;
        if (rb->_isKinematic) ++_solidChanges;
    }
    if (dt <= 0) return;
    if (rb->_dampedStep != dt) {
        // Bullet damps by (1 - d)^dt; the engine's drag divides by (1 + dt * drag).
        auto damping = [dt](float drag) {
            if (drag <= 0) return btScalar(0);
            return btScalar(1.0 - std::pow(1.0 / (1.0 + double(dt) * drag), 1.0 / dt));
        };
        body->setDamping(damping(rb->_drag), damping(rb->_angularDrag));
        rb->_dampedStep = dt;
    }
    if (rb->_pendingAngularAcceleration != Vector3::zero()) {
        body->setAngularVelocity(body->getAngularVelocity() +
                                 ToBt(rb->_pendingAngularAcceleration * dt) * body->getAngularFactor());
        rb->_pendingAngularAcceleration = Vector3::zero();
    }
    rb->_preStepVelocity = FromBt(body->getLinearVelocity());
    rb->_preStepPosition = FromBt(body->getWorldTransform().getOrigin());
}

namespace {
// What SyncBody and WriteBackBodies read of a body, asked for ahead: the
// component's own fields (not its base), the Bullet body's placement and
// velocities, and the object (its transform and layer).
void PrefetchSlotFirst(Rigidbody* rb, const btRigidBody* body, const GameObject* go) {
    PrefetchBytes(reinterpret_cast<const char*>(rb) + sizeof(Behaviour), sizeof(Rigidbody) - sizeof(Behaviour));
    PrefetchBytes(&body->getWorldTransform(), sizeof(btTransform));
    PrefetchBytes(&body->getLinearVelocity(), 2 * sizeof(btVector3));
    PrefetchObject(go);
}

// A resting body takes these passes little time once its lines are near,
// so the waves lie far enough apart for a line to arrive from memory before
// the next wave reads it: the first wave 32 bodies ahead, what it
// leads to 16 ahead, and one step further 8 ahead.
constexpr size_t kBodyAhead = 2 * kAhead;
}  // namespace

void PhysicsWorld::SyncBodies(float dt) {
    const size_t n = _slots.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kBodyAhead < n) {
            const BodySlot& a = _slots[i + kBodyAhead];
            PrefetchSlotFirst(a.rb, a.body, a.go);
        }
        if (i + kBodyAhead / 2 < n) PrefetchObject(_slots[i + kBodyAhead / 2].go->transform());
        SyncBody(_slots[i], dt);
    }
}

void PhysicsWorld::SyncMovedColliders() {
    Transform::TakeNoted(_moved);
    _movedColliders.clear();
    // Each moved transform leads to its object, then to the object's
    // component lists, then to its colliders: asked for ahead in that order,
    // as far apart as the body passes (most of these are bodies written back
    // by the last step, each quick once its lines are near).
    const size_t n = _moved.size();
    const TypeInfo& colliderType = TypeOf<Collider>();
    // The fields read of a collider to see that it is current.
    auto prefetchSyncState = [](const Collider* c) {
        __builtin_prefetch(&c->_inWorld);
        __builtin_prefetch(&c->_syncedLayer);
    };
    for (size_t i = 0; i < n; ++i) {
        if (i + kBodyAhead < n && _moved[i + kBodyAhead]) PrefetchObject(_moved[i + kBodyAhead]);
        if (i + kBodyAhead / 2 < n && _moved[i + kBodyAhead / 2])
            if (const GameObject* ahead = _moved[i + kBodyAhead / 2]->gameObject()) PrefetchObject(ahead);
        if (i + kBodyAhead / 4 < n && _moved[i + kBodyAhead / 4])
            if (const GameObject* ahead = _moved[i + kBodyAhead / 4]->gameObject()) {
                __builtin_prefetch(ahead->componentTypes().data());
                __builtin_prefetch(ahead->components().data());
            }
        if (i + kBodyAhead / 8 < n && _moved[i + kBodyAhead / 8])
            if (const GameObject* ahead = _moved[i + kBodyAhead / 8]->gameObject()) {
                const auto& types = ahead->componentTypes();
                for (size_t k = 0; k < types.size(); ++k)
                    if (types[k]->IsA(colliderType))
                        prefetchSyncState(static_cast<Collider*>(ahead->components()[k].get()));
            }
        Transform* t = _moved[i];
        GameObject* go = t ? t->gameObject() : nullptr;
        if (!go) continue;
        // The type array first: only colliders themselves are touched.
        const auto& types = go->componentTypes();
        const TypeInfo& collider = colliderType;
        const uint32_t stamp = t->changeStamp();
        const int layer = go->layer();
        for (size_t k = 0; k < types.size(); ++k)
            if (types[k]->IsA(collider))
                if (auto* c = static_cast<Collider*>(go->components()[k].get()); c->_inWorld) {
                    // Already mirrored where it is (the bodies' own colliders,
                    // written back by the last step): nothing to sort or do.
                    if (stamp == c->_syncedStamp && layer == c->_syncedLayer && !c->_shapeDirty) continue;
                    _movedColliders.push_back(c);
                }
    }
    // The order of a walk over every collider: Bullet's pair cache and tree
    // depend on the order objects are updated in, and runs must not change.
    std::sort(_movedColliders.begin(), _movedColliders.end(),
              [](const Collider* a, const Collider* b) { return a->_worldSlot < b->_worldSlot; });
    for (Collider* c : _movedColliders)
        if (c->_inWorld) SyncCollider(c, false);
    _movedColliders.clear();
}

void PhysicsWorld::SyncAll() {
    if (_matrixDirty) RefreshAllProxies();
    SyncBodies(0);
    SyncMovedColliders();
    NoteMirrored();
}

uint32_t PhysicsWorld::ProbeStamp() { return Transform::GlobalChangeStamp(); }

void PhysicsWorld::NoteMirrored() {
    _mirroredStamp = ProbeStamp();
    _mirrored = true;
}

void PhysicsWorld::MirrorRecent() {
    for (Rigidbody* rb : _recentBodies) SyncBody(_slots[rb->_worldSlot], 0);
    for (size_t i = 0; i < _recentColliders.size();) {
        Collider* c = _recentColliders[i];
        SyncCollider(c, false);
        if (i < _recentColliders.size() && _recentColliders[i] == c) ++i;
    }
}

bool PhysicsWorld::NothingMovedSinceMirror() {
    const uint32_t now = ProbeStamp();
    if (!_mirrored || now != _mirroredStamp) return false;
    _mirroredStamp = now;
    return true;
}

void PhysicsWorld::SyncIfChanged() {
    if (!autoSyncTransforms || NothingMovedSinceMirror()) return;
    SyncAll();
}

// WriteBackBodies' test, on the position alone (a body that turns in place
// is rare, and the guess only decides what is fetched ahead).
bool PhysicsWorld::LikelyWrittenBack(const BodySlot& slot) {
    const Rigidbody* rb = slot.rb;
    if (rb->_hasMovePosition || rb->_hasMoveRotation) return true;
    if (rb->_isKinematic) return false;
    const btVector3& p = slot.body->getWorldTransform().getOrigin();
    return p.x() != rb->_writtenPosition.x || p.y() != rb->_writtenPosition.y || p.z() != rb->_writtenPosition.z;
}

void PhysicsWorld::WriteBackBodies() {
    const size_t n = _slots.size();
    for (size_t i = 0; i < n; ++i) {
        // Three waves ahead: the component and the Bullet body's placement
        // (all a resting body needs); then, for a body that looks like it
        // will be written back, its object and list of solids; then its
        // transform and first solid. A guess suffices: it only fetches.
        if (i + kBodyAhead < n) {
            const BodySlot& a = _slots[i + kBodyAhead];
            PrefetchBytes(reinterpret_cast<const char*>(a.rb) + sizeof(Behaviour),
                          sizeof(Rigidbody) - sizeof(Behaviour));
            PrefetchBytes(&a.body->getWorldTransform(), sizeof(btTransform));
        }
        if (i + kBodyAhead / 2 < n)
            if (const BodySlot& a = _slots[i + kBodyAhead / 2]; LikelyWrittenBack(a)) {
                PrefetchObject(a.go);
                __builtin_prefetch(a.rb->_solids.data());
            }
        if (i + kBodyAhead / 4 < n)
            if (const BodySlot& a = _slots[i + kBodyAhead / 4]; LikelyWrittenBack(a)) {
                PrefetchObject(a.go->transform());
                if (!a.rb->_solids.empty()) PrefetchObject(a.rb->_solids.front());
            }
        const BodySlot& slot = _slots[i];
        Rigidbody* rb = slot.rb;
        btRigidBody* body = slot.body;
        const bool moved = rb->_hasMovePosition || rb->_hasMoveRotation;
        rb->_hasMovePosition = rb->_hasMoveRotation = false;
        if (!moved && rb->_isKinematic) continue;
        const btTransform& tr = body->getWorldTransform();
        const Vector3 p = FromBt(tr.getOrigin());
        const Quaternion q = FromBt(tr.getRotation());
        // Bodies that did not move (asleep) keep their transform untouched.
        if (!moved && p.x == rb->_writtenPosition.x && p.y == rb->_writtenPosition.y && p.z == rb->_writtenPosition.z &&
            q.x == rb->_writtenRotation.x && q.y == rb->_writtenRotation.y && q.z == rb->_writtenRotation.z &&
            q.w == rb->_writtenRotation.w)
            continue;
        _staleReach = std::max(_staleReach, (p - rb->_preStepPosition).magnitude() + 2.0f * rb->_reach);
        rb->_writtenPosition = p;
        rb->_writtenRotation = q;
        Transform* t = slot.go->transform();
        t->SetPositionAndRotation(p, q);
        const uint32_t stamp = t->changeStamp();
        rb->_syncedStamp = stamp;
        // Its colliders moved with it; mirror the triggers that follow it.
        for (Collider* c : rb->_solids) {
            Transform* ct = c->gameObject()->transform();
            c->_syncedStamp = ct == t ? stamp : ct->changeStamp();
        }
        for (size_t i = 0; i < rb->_triggers.size();) {
            Collider* c = rb->_triggers[i];
            SyncCollider(c, false);
            if (i < rb->_triggers.size() && rb->_triggers[i] == c) ++i;
        }
    }
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    if (_matrixDirty) RefreshAllProxies();
    SyncBodies(dt);
    SyncMovedColliders();
    _recentColliders.clear();
    _recentBodies.clear();
    _world->stepSimulation(dt, 0, dt);
    WriteBackBodies();
    NoteMirrored();
    _contacts.Collect(_bt->dispatcher);
    _contacts.Dispatch();
}

// Queries -------------------------------------------------------------------

namespace {
RaycastHit MakeHit(Collider* c, const Vector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.collider = c;
    hit.point = point;
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
    return hit;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool triggers,
                           RaycastHit* hit) {
    SyncIfChanged();
    RayCollector cb({mask, triggers}, false);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * maxDistance);
    _world->rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    const auto& h = cb.hits.front();
    const float distance = float(h.fraction) * maxDistance;
    if (hit) *hit = MakeHit(h.collider, origin + direction * distance, h.normal, distance);
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                              bool triggers, std::vector<RaycastHit>& out) {
    out.clear();
    SyncIfChanged();
    RayCollector cb({mask, triggers}, true);
    _world->rayTest(ToBt(origin), ToBt(origin + direction * maxDistance), cb);
    auto& hits = cb.hits;
    std::sort(hits.begin(), hits.end(), [](const RayCollector::Hit& a, const RayCollector::Hit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    for (const auto& h : hits) {
        // One hit per collider: its nearest (a mesh can be crossed several times).
        bool seen = false;
        for (const RaycastHit& o : out) seen = seen || o.collider == h.collider;
        if (seen) continue;
        const float distance = float(h.fraction) * maxDistance;
        out.push_back(MakeHit(h.collider, origin + direction * distance, h.normal, distance));
    }
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              int mask, bool triggers, RaycastHit* hit) {
    SyncIfChanged();
    btSphereShape sphere(radius);
    SphereSweepCollector cb({mask, triggers});
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * maxDistance));
    _world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    const float distance = float(cb.m_closestHitFraction) * maxDistance;
    if (hit) *hit = MakeHit(cb.collider, FromBt(cb.point), cb.normal, distance);
    return true;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int mask, bool triggers,
                                 std::vector<Collider*>& out) {
    out.clear();
    SyncIfChanged();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb({mask, triggers}, &probe, out);
    _world->contactTest(&probe, cb);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool PhysicsWorld::SweepController(const CharacterController* cc, const Vector3& from, const Vector3& to,
                                   SweepHit& hit) {
    auto* shape = static_cast<const btConvexShape*>(cc->_shape.get());
    const Vector3 delta = to - from;
    if (delta.sqrMagnitude() < 1e-12f) return false;
    ControllerFilter filter{*this, cc->_object.get(), LayerOf(cc), true};
    ControllerSweepCollector cb(filter, ToBt(delta.normalized()));
    const btTransform start(btQuaternion::getIdentity(), ToBt(from)), end(btQuaternion::getIdentity(), ToBt(to));
    if (controllerQueriesThroughBullet)
        _world->convexSweepTest(shape, start, end, cb);
    else
        _bt->broadphase.solids().ConvexSweep(shape, start, end, cb);
    if (!cb.found) return false;
    hit = cb.best;
    return true;
}

Vector3 PhysicsWorld::PenetrationPush(const CharacterController* cc, const Vector3& position) {
    btCollisionObject probe;
    probe.setCollisionShape(cc->_shape.get());
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    ControllerFilter filter{*this, cc->_object.get(), LayerOf(cc), false};
    PenetrationCollector cb(filter, &probe);
    if (controllerQueriesThroughBullet)
        _world->contactTest(&probe, cb);
    else
        _bt->broadphase.solids().ContactTest(*_world, &probe, cb);
    // Summed in a fixed order, whatever order the obstacles were met in.
    std::sort(cb.entries.begin(), cb.entries.end(), [](const auto& a, const auto& b) {
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    btVector3 push(0, 0, 0);
    for (const auto& e : cb.entries) push += e.normal * e.depth;
    return FromBt(push);
}

// Reset ---------------------------------------------------------------------

void PhysicsWorld::ResetToDefaults() {
    std::fill(std::begin(_collides), std::end(_collides), ~0u);
    _matrixDirty = false;
    queriesHitTriggers = true;
    autoSyncTransforms = true;
    controllerQueriesThroughBullet = false;
    _gravity = Vector3(0, -9.81f, 0);
    _contacts.Clear();
    _recentColliders.clear();
    _recentBodies.clear();
    if (_colliders.empty() && _slots.empty()) {
        CreateBulletWorld();
    } else {
        Log::Error("Physics: reset while " + std::to_string(_colliders.size()) + " colliders and " +
                   std::to_string(_slots.size()) + " rigid bodies are still in the world");
        SetGravity(_gravity);
        RefreshAllProxies();
    }
}

}  // namespace Pellmoor::Platform
