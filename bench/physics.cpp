// Cost of the physics step in an arena-like scene: character controllers
// swimming every step among static trigger toys and walls, while rigid
// bodies rain down (each falls from its start height, lands and piles on the
// floor, and is lifted back up every three seconds). Measured per frame of
// the virtual clock at 50 fps, which is one fixed step: the controllers'
// moves (in FixedUpdate), the physics step and its trigger and collision
// callbacks. The argument scales every count (1 = 20 controllers, 2,000
// triggers, 50 walls, 200 bodies; 10 = ten times that on a ten times
// larger floor, so the density stays the same).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

using namespace Pellmoor::Platform;

namespace {

constexpr int kControllers = 20;
constexpr int kTriggers = 2000;
constexpr int kWalls = 50;
constexpr int kBodies = 200;
constexpr float kBaseSide = 60.0f;  // floor side at scale 1
constexpr int kRainPeriod = 150;    // steps between lifts of the bodies

int g_triggerEnters = 0;
int g_controllerHits = 0;
int g_collisionEnters = 0;
double g_moveSeconds = 0;
double g_stepSeconds = 0;

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Brackets the physics step: systems run in ascending order within a hook.
class StepClock : public EngineSystem {
public:
    explicit StepClock(bool opens) : _opens(opens) {}
    int SystemOrder() const override { return _opens ? -1000000 : 1000000; }
    void OnPhysicsStep(float) override {
        if (_opens)
            _start = Clock::now();
        else
            g_stepSeconds += Since(_start);
    }
    static Clock::time_point _start;

private:
    bool _opens;
};
Clock::time_point StepClock::_start;
StepClock g_stepOpens(true), g_stepCloses(false);

// Swims forward over the floor (a skin width above it, as agents float),
// turning slowly; turns away when it meets a wall.
class BenchSwimmer : public Behaviour {
    PELLMOOR_OBJECT(BenchSwimmer, Behaviour)
public:
    float heading = 0;
    float turnRate = 20;
    float speed = 4;
    void FixedUpdate() override {
        heading += turnRate * Time::deltaTime();
        const float rad = heading * 0.0174532925f;
        const Clock::time_point start = Clock::now();
        GetComponent<CharacterController>()->Move(Vector3(std::sin(rad), 0, std::cos(rad)) *
                                                  (speed * Time::deltaTime()));
        g_moveSeconds += Since(start);
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        ++g_controllerHits;
        if (hit.normal.y < 0.5f) heading += 90;
    }
    void OnTriggerEnter(Collider*) override { ++g_triggerEnters; }
};

class BenchToy : public Behaviour {
    PELLMOOR_OBJECT(BenchToy, Behaviour)
public:
    void OnTriggerEnter(Collider*) override { ++g_triggerEnters; }
};

class BenchPiece : public Behaviour {
    PELLMOOR_OBJECT(BenchPiece, Behaviour)
public:
    Vector3 start;
    void OnCollisionEnter(const Collision&) override { ++g_collisionEnters; }
};

struct Arena {
    std::vector<GameObject*> walls;
    std::vector<Rigidbody*> bodies;
    std::vector<BenchPiece*> pieces;
    int steps = 0;
};

void FreshEngine() {
    Engine::Get().Reset();
    Engine::Get().UseVirtualClock(50.0f);
    World::Reset();
    PhysicsModule::Shutdown();
    PhysicsModule::Install();
    Engine::Get().AddSystem(&g_stepOpens);
    Engine::Get().AddSystem(&g_stepCloses);
    Random::InitState(7);
}

Arena BuildArena(int scale) {
    Arena arena;
    const float side = kBaseSide * std::sqrt(static_cast<float>(scale));
    const float half = side * 0.5f;
    const int wallLayer = LayerMask::NameToLayer("Wall");
    auto anywhere = [half](float margin) {
        return Vector3(Random::Range(-half + margin, half - margin), 0, Random::Range(-half + margin, half - margin));
    };

    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(LayerMask::NameToLayer("Water"));
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({side, 1, side});

    // Four walls around the floor, the rest scattered over it.
    for (int i = 0; i < kWalls * scale; ++i) {
        GameObject* wall = GameObject::Create("Wall");
        arena.walls.push_back(wall);
        wall->SetLayer(wallLayer);
        auto* box = wall->AddComponent<BoxCollider>();
        if (i < 4) {
            const float s = (i % 2 == 0) ? 1.0f : -1.0f;
            wall->transform()->SetPosition(i < 2 ? Vector3(s * half, 1, 0) : Vector3(0, 1, s * half));
            box->SetSize(i < 2 ? Vector3(1, 2, side) : Vector3(side, 2, 1));
        } else {
            wall->transform()->SetPosition(anywhere(3) + Vector3(0, 1, 0));
            wall->transform()->SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 180.0f), 0));
            box->SetSize({4, 2, 0.5f});
        }
    }
    for (int i = 0; i < kTriggers * scale; ++i) {
        GameObject* toy = GameObject::Create("Toy");
        toy->transform()->SetPosition(anywhere(1) + Vector3(0, 0.5f, 0));
        auto* s = toy->AddComponent<SphereCollider>();
        s->SetRadius(0.3f);
        s->SetIsTrigger(true);
        toy->AddComponent<BenchToy>();
    }
    for (int i = 0; i < kControllers * scale; ++i) {
        GameObject* duck = GameObject::Create("Duck");
        duck->transform()->SetPosition(anywhere(2) + Vector3(0, 0.6f + 0.08f, 0));
        auto* cc = duck->AddComponent<CharacterController>();
        cc->SetRadius(0.5f);
        cc->SetHeight(1.2f);
        auto* swimmer = duck->AddComponent<BenchSwimmer>();
        swimmer->heading = Random::Range(0.0f, 360.0f);
        swimmer->turnRate = Random::Range(-30.0f, 30.0f);
    }
    for (int i = 0; i < kBodies * scale; ++i) {
        GameObject* piece = GameObject::Create("Piece");
        const Vector3 start = anywhere(2) + Vector3(0, Random::Range(3.0f, 20.0f), 0);
        piece->transform()->SetPosition(start);
        if (i % 2 == 0)
            piece->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        else
            piece->AddComponent<SphereCollider>()->SetRadius(0.2f);
        auto* rb = piece->AddComponent<Rigidbody>();
        rb->SetMass(0.5f);
        rb->SetDrag(0.1f);
        auto* p = piece->AddComponent<BenchPiece>();
        p->start = start;
        arena.bodies.push_back(rb);
        arena.pieces.push_back(p);
    }
    return arena;
}

void Rain(Arena& arena) {
    if (++arena.steps % kRainPeriod != 0) return;
    for (size_t i = 0; i < arena.bodies.size(); ++i) {
        arena.bodies[i]->transform()->SetPosition(arena.pieces[i]->start);
        arena.bodies[i]->SetVelocity(Vector3::zero());
        arena.bodies[i]->SetAngularVelocity(Vector3::zero());
    }
}

// Contact points in the step's manifolds: what the solver works through.
int ContactPoints(btDispatcher& dispatcher) {
    int points = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        points += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
    return points;
}

void BM_PhysicsStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    FreshEngine();
    Arena arena = BuildArena(scale);
    for (int i = 0; i < 60; ++i) {  // Starts, first landings
        Engine::Get().Step();
        Rain(arena);
    }
    g_triggerEnters = g_controllerHits = g_collisionEnters = 0;
    g_moveSeconds = g_stepSeconds = 0;
    int64_t steps = 0;
    // What the steps worked through (read between steps; the awake bodies
    // only now and then, as counting them walks every body).
    btDiscreteDynamicsWorld& bullet = PhysicsWorld::Get().world();
    double pairs = 0, manifolds = 0, contacts = 0, awake = 0;
    int64_t awakeSamples = 0;
    for (auto _ : state) {
        Engine::Get().Step();
        Rain(arena);  // 200 placements every 150 steps: negligible
        ++steps;
        pairs += bullet.getPairCache()->getNumOverlappingPairs();
        manifolds += bullet.getDispatcher()->getNumManifolds();
        contacts += ContactPoints(*bullet.getDispatcher());
        if (steps % 15 == 0) {
            for (Rigidbody* rb : arena.bodies) awake += rb->IsSleeping() ? 0 : 1;
            ++awakeSamples;
        }
    }
    const double n = static_cast<double>(steps);
    // Time per frame (the Time column) also holds the engine's own update of
    // every behaviour; these counters hold the physics work alone.
    state.counters["physics_us"] = (g_moveSeconds + g_stepSeconds) * 1e6 / n;
    state.counters["step_us"] = g_stepSeconds * 1e6 / n;
    state.counters["moves_us"] = g_moveSeconds * 1e6 / n;
    state.counters["controllers"] = kControllers * scale;
    state.counters["triggers"] = kTriggers * scale;
    state.counters["walls"] = kWalls * scale;
    state.counters["bodies"] = kBodies * scale;
    state.counters["enters_per_step"] = g_triggerEnters / n;
    state.counters["hits_per_step"] = g_controllerHits / n;
    state.counters["landings_per_step"] = g_collisionEnters / n;
    state.counters["pairs"] = pairs / n;
    state.counters["manifolds"] = manifolds / n;
    state.counters["contact_points"] = contacts / n;
    state.counters["awake_bodies"] = awakeSamples ? awake / double(awakeSamples) : 0.0;
    World::Reset();
    PhysicsModule::Shutdown();
    Engine::Get().Reset();
}
// Time is microseconds per frame (one fixed step each).
BENCHMARK(BM_PhysicsStep)->ArgName("scale")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The same arena in a bare Bullet world with none of the engine around it:
// the floor under what the step above can cost, and how that floor itself
// grows from scale 1 to scale 10 on this machine. Bullet's stock world,
// broadphase, dispatcher and solver, with the engine's settings (resting
// triggers, new bounds only for what moved, its slab heap for Bullet's
// blocks). Each controller is a kinematic capsule that sweeps its move
// against the solids (closest hit, stopping a skin width short, then one
// slide along what it met); the bodies rain as above; after the step the
// touching pairs are listed, sorted and compared with the last step's to
// find the new ones, which is the core of the engine's contact events.
class BareArena {
public:
    explicit BareArena(int scale)
        : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_solver, &_config) {
        _world.setGravity(btVector3(0, -9.81f, 0));
        _world.setForceUpdateAllAabbs(false);
        Random::InitState(7);
        const float side = kBaseSide * std::sqrt(static_cast<float>(scale));
        const float half = side * 0.5f;
        auto anywhere = [half](float margin) {
            return btVector3(Random::Range(-half + margin, half - margin), 0, Random::Range(-half + margin, half - margin));
        };
        AddStatic(new btBoxShape(btVector3(side * 0.5f, 0.5f, side * 0.5f)), btTransform::getIdentity(),
                  btVector3(0, -0.5f, 0), false);
        // The same draws in the same order as BuildArena, so the same layout.
        for (int i = 0; i < kWalls * scale; ++i) {
            if (i < 4) {
                const float s = (i % 2 == 0) ? 1.0f : -1.0f;
                const btVector3 size = i < 2 ? btVector3(1, 2, side) : btVector3(side, 2, 1);
                const btVector3 at = i < 2 ? btVector3(s * half, 1, 0) : btVector3(0, 1, s * half);
                AddStatic(new btBoxShape(size * 0.5f), btTransform::getIdentity(), at, false);
            } else {
                const btVector3 at = anywhere(3) + btVector3(0, 1, 0);
                btTransform turn = btTransform::getIdentity();
                turn.setRotation(btQuaternion(btVector3(0, 1, 0), Random::Range(0.0f, 180.0f) * 0.0174532925f));
                AddStatic(new btBoxShape(btVector3(2, 1, 0.25f)), turn, at, false);
            }
        }
        for (int i = 0; i < kTriggers * scale; ++i)
            AddStatic(new btSphereShape(0.3f), btTransform::getIdentity(), anywhere(1) + btVector3(0, 0.5f, 0), true);
        _capsule = std::make_unique<btCapsuleShape>(0.5f, 0.2f);
        for (int i = 0; i < kControllers * scale; ++i) {
            Duck duck;
            duck.position = anywhere(2) + btVector3(0, 0.6f + 0.08f, 0);
            duck.heading = Random::Range(0.0f, 360.0f);
            duck.turnRate = Random::Range(-30.0f, 30.0f);
            duck.object = Keep(std::make_unique<btCollisionObject>());
            duck.object->setCollisionShape(_capsule.get());
            duck.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            duck.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), duck.position));
            duck.object->forceActivationState(DISABLE_DEACTIVATION);
            duck.object->setUserIndex(static_cast<int>(_objects.size()) - 1);
            _world.addCollisionObject(duck.object, btBroadphaseProxy::KinematicFilter,
                                      btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger);
            _ducks.push_back(duck);
        }
        _box = std::make_unique<btBoxShape>(btVector3(0.2f, 0.2f, 0.2f));
        _sphere = std::make_unique<btSphereShape>(0.2f);
        for (int i = 0; i < kBodies * scale; ++i) {
            const btVector3 start = anywhere(2) + btVector3(0, Random::Range(3.0f, 20.0f), 0);
            btCollisionShape* shape = i % 2 == 0 ? static_cast<btCollisionShape*>(_box.get()) : _sphere.get();
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(0.5f, inertia);
            auto body = std::make_unique<btRigidBody>(0.5f, nullptr, shape, inertia);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), start));
            body->setDamping(0.1f, 0.05f);
            body->setUserIndex(static_cast<int>(_objects.size()));
            _world.addRigidBody(body.get());
            _bodies.push_back({body.get(), start});
            _objects.push_back(std::move(body));
        }
    }
    ~BareArena() {
        for (auto& o : _objects) _world.removeCollisionObject(o.get());
    }

    void Step() {
        const float dt = 0.02f;
        const Clock::time_point start = Clock::now();
        for (Duck& duck : _ducks) Move(duck, dt);
        const Clock::time_point moved = Clock::now();
        _world.stepSimulation(dt, 0);
        ListTouching();
        moveSeconds += std::chrono::duration<double>(moved - start).count();
        stepSeconds += Since(moved);
        if (++_steps % kRainPeriod == 0)
            for (const Body& b : _bodies) {
                b.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), b.start));
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
                b.body->activate(true);
            }
    }

    btDiscreteDynamicsWorld& world() { return _world; }
    int AwakeBodies() const {
        int awake = 0;
        for (const Body& b : _bodies) awake += b.body->getActivationState() == ISLAND_SLEEPING ? 0 : 1;
        return awake;
    }
    int64_t enters = 0, hits = 0;
    double moveSeconds = 0, stepSeconds = 0;

private:
    struct Duck {
        btCollisionObject* object = nullptr;
        btVector3 position;
        float heading = 0, turnRate = 0;
    };
    struct Body {
        btRigidBody* body;
        btVector3 start;
    };
    // A closest-hit sweep that passes its own capsule by.
    struct SweepNotMe : btCollisionWorld::ClosestConvexResultCallback {
        SweepNotMe(const btCollisionObject* me, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), _me(me) {
            m_collisionFilterGroup = btBroadphaseProxy::KinematicFilter;
            m_collisionFilterMask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::StaticFilter |
                                    btBroadphaseProxy::KinematicFilter;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != _me && ClosestConvexResultCallback::needsCollision(proxy);
        }
        const btCollisionObject* _me;
    };

    btCollisionObject* Keep(std::unique_ptr<btCollisionObject> o) {
        _objects.push_back(std::move(o));
        return _objects.back().get();
    }
    void AddStatic(btCollisionShape* shape, const btTransform& turn, const btVector3& at, bool trigger) {
        _shapes.emplace_back(shape);
        btCollisionObject* o = Keep(std::make_unique<btCollisionObject>());
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(turn.getRotation(), at));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o->forceActivationState(ISLAND_SLEEPING);
        o->setUserIndex(static_cast<int>(_objects.size()) - 1);
        if (trigger)
            _world.addCollisionObject(o, btBroadphaseProxy::SensorTrigger,
                                      btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter);
        else
            _world.addCollisionObject(o, btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    // Sweeps a stretch, stopping a skin width short of what it meets.
    bool Sweep(Duck& duck, const btVector3& dir, float len, float& advance, btVector3& normal) {
        constexpr float kSkin = 0.08f;
        const btVector3 to = duck.position + dir * (len + kSkin);
        SweepNotMe hit(duck.object, duck.position, to);
        _world.convexSweepTest(_capsule.get(), btTransform(btQuaternion::getIdentity(), duck.position),
                               btTransform(btQuaternion::getIdentity(), to), hit);
        if (!hit.hasHit()) {
            advance = len;
            return false;
        }
        normal = hit.m_hitNormalWorld;
        const float approach = std::max(-dir.dot(normal), 0.1f);
        advance = std::clamp(hit.m_closestHitFraction * (len + kSkin) - kSkin / approach, 0.0f, len);
        return true;
    }
    void Move(Duck& duck, float dt) {
        duck.heading += duck.turnRate * dt;
        const float rad = duck.heading * 0.0174532925f;
        const btVector3 dir(std::sin(rad), 0, std::cos(rad));
        const float len = 4.0f * dt;
        float advance = 0;
        btVector3 normal;
        if (Sweep(duck, dir, len, advance, normal)) {
            ++hits;
            if (normal.y() < 0.5f) duck.heading += 90;
            duck.position += dir * advance;
            btVector3 rest = dir * (len - advance);
            rest -= normal * rest.dot(normal);
            const float restLen = rest.length();
            if (restLen > 1e-6f) {
                const btVector3 restDir = rest / restLen;
                float slide = 0;
                if (Sweep(duck, restDir, restLen, slide, normal)) ++hits;
                duck.position += restDir * slide;
            }
        } else {
            duck.position += dir * advance;
        }
        duck.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), duck.position));
    }
    void ListTouching() {
        _current.clear();
        const int count = _dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
            const bool trigger = m->getBody0()->hasContactResponse() == false || !m->getBody1()->hasContactResponse();
            const float limit = trigger ? 0.0f : 0.01f;
            bool touching = false;
            for (int p = 0; p < m->getNumContacts() && !touching; ++p)
                touching = m->getContactPoint(p).getDistance() <= limit;
            if (!touching) continue;
            const uint64_t a = static_cast<uint32_t>(m->getBody0()->getUserIndex());
            const uint64_t b = static_cast<uint32_t>(m->getBody1()->getUserIndex());
            _current.push_back(a < b ? a << 32 | b : b << 32 | a);
        }
        std::sort(_current.begin(), _current.end());
        size_t p = 0;
        for (const uint64_t key : _current) {
            while (p < _previous.size() && _previous[p] < key) ++p;
            if (p == _previous.size() || _previous[p] != key) ++enters;
        }
        _previous.swap(_current);
    }

    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::unique_ptr<btCapsuleShape> _capsule;
    std::unique_ptr<btCollisionShape> _box, _sphere;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<Duck> _ducks;
    std::vector<Body> _bodies;
    std::vector<uint64_t> _previous, _current;
    int _steps = 0;
};

void BM_BareBulletStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    BulletHeap::Install();
    BareArena arena(scale);
    for (int i = 0; i < 60; ++i) arena.Step();
    arena.enters = arena.hits = 0;
    arena.moveSeconds = arena.stepSeconds = 0;
    int64_t steps = 0, awakeSamples = 0;
    double pairs = 0, contacts = 0, awake = 0;
    for (auto _ : state) {
        arena.Step();
        ++steps;
        pairs += arena.world().getDispatcher()->getNumManifolds();
        contacts += ContactPoints(*arena.world().getDispatcher());
        if (steps % 15 == 0) {
            awake += arena.AwakeBodies();
            ++awakeSamples;
        }
    }
    const double n = static_cast<double>(steps);
    state.counters["physics_us"] = (arena.moveSeconds + arena.stepSeconds) * 1e6 / n;
    state.counters["step_us"] = arena.stepSeconds * 1e6 / n;
    state.counters["moves_us"] = arena.moveSeconds * 1e6 / n;
    state.counters["enters_per_step"] = static_cast<double>(arena.enters) / n;
    state.counters["hits_per_step"] = static_cast<double>(arena.hits) / n;
    state.counters["manifolds"] = pairs / n;
    state.counters["contact_points"] = contacts / n;
    state.counters["awake_bodies"] = awakeSamples ? awake / double(awakeSamples) : 0.0;
}
BENCHMARK(BM_BareBulletStep)->ArgName("scale")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Ten scale-1 arenas in ten bare worlds, stepped in turn: ten times the work
// and the memory of one, with no tree any deeper and no list any longer than
// at scale 1. What this costs beyond ten times scale 1 is the machine's
// caches alone; scale 10 above adds what one large world costs on top.
void BM_BareBulletWorlds(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BulletHeap::Install();
    std::vector<std::unique_ptr<BareArena>> arenas;
    for (int i = 0; i < count; ++i) arenas.push_back(std::make_unique<BareArena>(1));
    for (int i = 0; i < 60; ++i)
        for (auto& a : arenas) a->Step();
    for (auto _ : state)
        for (auto& a : arenas) a->Step();
}
BENCHMARK(BM_BareBulletWorlds)->ArgName("worlds")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Every wall of the arena taken away at once, after the rain has landed:
// each removal wakes the bodies beside that wall and drops its pairs. Time
// is per wall, so it stays flat when removals cost the same at any size.
void BM_PhysicsDestroyWalls(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FreshEngine();
        Arena arena = BuildArena(scale);
        for (int i = 0; i < 120; ++i) {
            Engine::Get().Step();
            Rain(arena);
        }
        const Clock::time_point start = Clock::now();
        for (GameObject* wall : arena.walls) Object::DestroyImmediate(wall);
        state.SetIterationTime(Since(start) / static_cast<double>(arena.walls.size()));
        World::Reset();
        PhysicsModule::Shutdown();
        Engine::Get().Reset();
    }
    state.counters["walls"] = kWalls * scale;
    state.counters["bodies"] = kBodies * scale;
}
BENCHMARK(BM_PhysicsDestroyWalls)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
