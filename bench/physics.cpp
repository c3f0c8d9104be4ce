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

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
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
    double pairs = 0, manifolds = 0, awake = 0;
    int64_t awakeSamples = 0;
    for (auto _ : state) {
        Engine::Get().Step();
        Rain(arena);  // 200 placements every 150 steps: negligible
        ++steps;
        pairs += bullet.getPairCache()->getNumOverlappingPairs();
        manifolds += bullet.getDispatcher()->getNumManifolds();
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
    state.counters["awake_bodies"] = awakeSamples ? awake / double(awakeSamples) : 0.0;
    World::Reset();
    PhysicsModule::Shutdown();
    Engine::Get().Reset();
}
// Time is microseconds per frame (one fixed step each).
BENCHMARK(BM_PhysicsStep)->ArgName("scale")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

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
