/*
 * Holds the frame and fixed-step clocks. BeginFrame advances the frame times once per frame,
 * EndFixedStep advances fixed time, and the setters reject bad values with an error and keep the
 * old setting.
 */
#include "platform/core/Time.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace Pellmoor::Platform {

bool Time::SetFixedDeltaTime(float step) {
    // The negated comparison also catches NaN, for which every ordering test is false.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        Log::Error("Time: the fixed step must be a positive number of seconds, got " + std::to_string(step) +
                   "; keeping " + std::to_string(_fixedDeltaTime));
        return false;
    }
    _fixedDeltaTime = step;
    return true;
}

void Time::SetMaximumDeltaTime(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("Time: the maximum frame time must be positive");
        return;
    }
    _maximumDeltaTime = value;
}

void Time::SetTimeScale(float scale) {
    // Zero is allowed and freezes scaled time.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log::Error("Time: the time scale must be 0 or more, got " + std::to_string(scale));
        return;
    }
    _timeScale = scale;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _fixedDeltaTime = 0.02f;
    _maximumDeltaTime = 1.0f / 3.0f;
    _timeScale = 1;
    _time = _unscaledTime = _fixedTime = 0;
    _realtime = 0;
    _frameCount = 0;
    _inFixed = false;
}

void Time::BeginFrame(float unscaledDelta, double realtime) {
    // A negative, NaN or infinite delta counts as no time at all.
    if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
    // With the default limit and a scale of 2, a 0.5 s frame counts as 1/3 s unscaled and 2/3 s
    // scaled.
    if (unscaledDelta > _maximumDeltaTime) unscaledDelta = _maximumDeltaTime;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _deltaTime;
    _realtime = realtime;
    ++_frameCount;
}

void Time::BeginFixedStep() { _inFixed = true; }

void Time::EndFixedStep() {
    _inFixed = false;
    // Added at the end, so during a step fixed time still shows the step's start.
    _fixedTime += _fixedDeltaTime;
}

}  // namespace Pellmoor::Platform
