/*
 * Drives the program frame by frame. Step takes the time from a virtual or the real clock, passes
 * it to Time, then runs fixed steps, updates, rendering and end-of-frame work, calling the
 * registered systems between the world's phases. Run repeats Step until the frame count is reached
 * or a quit is asked for.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <thread>

#include "platform/core/EngineSystem.h"
#include "platform/core/Time.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/World.h"

namespace Pellmoor::Platform {

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() { _start = _last = std::chrono::steady_clock::now(); }

void Engine::UseVirtualClock(float framesPerSecond) {
    _virtual = true;
    // A rate of zero or less falls back to 60 frames per second.
    _virtualStep = framesPerSecond > 0 ? 1.0f / framesPerSecond : 1.0f / 60.0f;
}

void Engine::UseRealClock() {
    _virtual = false;
    // Keeps the time spent on the virtual clock out of the next frame's delta.
    _last = std::chrono::steady_clock::now();
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(_systems.begin(), _systems.end(), system) != _systems.end()) return;
    _systems.push_back(system);
    // Stable, so systems of equal order run in the order they were added.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->SystemOrder() < b->SystemOrder(); });
}

void Engine::RemoveSystem(EngineSystem* system) {
    _systems.erase(std::remove(_systems.begin(), _systems.end(), system), _systems.end());
}

void Engine::Step() {
    float dt;
    double now;
    if (_virtual) {
        dt = _firstFrame ? 0.0f : _virtualStep;
        _virtualNow += dt;
        now = _virtualNow;
    } else {
        auto t = std::chrono::steady_clock::now();
        dt = _firstFrame ? 0.0f : std::chrono::duration<float>(t - _last).count();
        _last = t;
        now = std::chrono::duration<double>(t - _start).count();
    }
    _firstFrame = false;
    Time::BeginFrame(dt, now);
    World& world = World::Get();
    // Iterating a copy lets systems be added or removed during the frame. The change counts from
    // the next frame, so a removed system must stay alive until this one ends.
    auto systems = _systems;

    for (EngineSystem* s : systems) s->OnFrameStart();

    _fixedAccumulator += Time::deltaTime();
    const double fixed = Time::fixedDeltaTime();
    int steps = 0;
    // With a fixed step of 0.02 s, a 0.05 s frame runs two steps and carries 0.01 s over.
    while (_fixedAccumulator >= fixed && steps < kMaxFixedStepsPerFrame) {
        _fixedAccumulator -= fixed;
        ++steps;
        Time::BeginFixedStep();
        world.RunFixedUpdate();
        for (EngineSystem* s : systems) s->OnPhysicsStep(static_cast<float>(fixed));
        Time::EndFixedStep();
    }
    // After a long stall, at most one step of backlog is kept, so later frames do not have to
    // replay it.
    if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = std::min(_fixedAccumulator, fixed);

    world.RunUpdate();
    for (EngineSystem* s : systems) s->OnAfterUpdate();
    world.RunLateUpdate();
    for (EngineSystem* s : systems) s->OnRender();
    world.EndOfFrame();
    SceneManager::ProcessPendingLoad();
    for (EngineSystem* s : systems) s->OnEndOfFrame();

    if (!_virtual && _targetFrameRate > 0) {
        // Measured from the start of this frame: at 50 frames per second, 5 ms of work leaves 15
        // ms to sleep.
        auto frameEnd = _last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(1.0 / _targetFrameRate));
        auto t = std::chrono::steady_clock::now();
        if (t < frameEnd) std::this_thread::sleep_for(frameEnd - t);
    }
}

void Engine::Run(long long frames) {
    for (long long i = 0; i < frames && !_quit; ++i) Step();
}

void Engine::Reset() {
    _systems.clear();
    _virtual = true;
    _virtualStep = 1.0f / 60.0f;
    _virtualNow = 0;
    _fixedAccumulator = 0;
    _quit = false;
    _targetFrameRate = -1;
    // Makes the next Step report a delta of zero.
    _firstFrame = true;
    Time::Reset();
}

}  // namespace Pellmoor::Platform
