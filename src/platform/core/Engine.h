#pragma once
#include <chrono>
#include <vector>

namespace Pellmoor::Platform {

class EngineSystem;

// The frame loop. One call of Step() runs one frame in a fixed order:
//   input (OnFrameStart) -> 0..n fixed steps (each: every FixedUpdate, then
//   the physics step and its contact callbacks) -> Update -> timers and
//   tweens (OnAfterUpdate) -> LateUpdate -> render -> end of frame
//   (deferred destruction, then a requested scene load).
// Start runs before a behaviour's first FixedUpdate or Update.
class Engine {
public:
    static Engine& Get();

    // A virtual clock advances by 1/framesPerSecond per frame (headless and
    // tests); otherwise real time is measured.
    void UseVirtualClock(float framesPerSecond = 60.0f);
    void UseRealClock();
    bool usesVirtualClock() const { return _virtual; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    void Step();
    // Runs n frames.
    void Run(long long frames);

    void RequestQuit() { _quit = true; }
    bool quitRequested() const { return _quit; }
    void ClearQuit() { _quit = false; }

    // Frame rate cap for the real clock (-1: none). The loop sleeps away the
    // rest of a frame that ran faster.
    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Upper bound of fixed steps in one frame, so a long frame can never make
    // the loop spin.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    // Starts over: clock, systems and time (tests).
    void Reset();

private:
    Engine();
    std::vector<EngineSystem*> _systems;
    bool _virtual = true;
    float _virtualStep = 1.0f / 60.0f;
    double _virtualNow = 0;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _last;
    double _fixedAccumulator = 0;
    bool _quit = false;
    int _targetFrameRate = -1;
    bool _firstFrame = true;
};

}  // namespace Pellmoor::Platform
