#pragma once
#include <cstdint>

namespace Pellmoor::Platform {

// Engine time, advanced by the frame loop. deltaTime is scaled by timeScale;
// inside a fixed step it reads as the fixed step (the time scale already
// decides how many fixed steps a frame runs, so it is not applied twice). Headless runs advance a
// virtual clock by a fixed frame time, so runs are fast and repeatable.
class Time {
public:
    static float deltaTime() { return _inFixed ? _fixedDeltaTime : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    // Rejects (with an error) anything that is not a positive, finite step.
    static bool SetFixedDeltaTime(float step);
    static float maximumDeltaTime() { return _maximumDeltaTime; }
    static void SetMaximumDeltaTime(float value);
    static float timeScale() { return _timeScale; }
    // Negative or non-finite scales are rejected with an error.
    static void SetTimeScale(float scale);
    // The clocks add up in double precision: a float sum of 1/60 s frames
    // drifts by seconds after an hour of play, which long headless runs reach.
    static double time() { return _time; }
    static double unscaledTime() { return _unscaledTime; }
    static double fixedTime() { return _fixedTime; }
    static double realtimeSinceStartup() { return _realtime; }
    static int64_t frameCount() { return _frameCount; }
    static bool inFixedTimeStep() { return _inFixed; }

    // Frame loop and tests only.
    static void Reset();
    static void BeginFrame(float unscaledDelta, double realtime);
    static void BeginFixedStep();
    static void EndFixedStep();

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _maximumDeltaTime = 1.0f / 3.0f;
    static inline float _timeScale = 1;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline double _fixedTime = 0;
    static inline double _realtime = 0;
    static inline int64_t _frameCount = 0;
    static inline bool _inFixed = false;
};

}  // namespace Pellmoor::Platform
