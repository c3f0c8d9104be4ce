#pragma once
#include <functional>

#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// A countdown component: armed with a time and a callback, it counts down by
// the scaled frame time while enabled and switches itself off when it fires.
// Its enabled flag is its "ticking" state.
//
// Timers count down after the ordinary updates of the frame (the engine's
// frame order puts timers after Update), hence the late execution order
// given in Reflect.
class TimerBehaviour : public Platform::Behaviour {
    PELLMOOR_OBJECT(TimerBehaviour, Platform::Behaviour)
public:
    static constexpr int kExecutionOrder = 1000;

    static void Reflect(Platform::TypeBuilder<TimerBehaviour>& t);

    // Enables the component and arms it; a running timer is re-armed and its
    // old callback dropped without being called. A negative time never runs
    // out (the timer stays ticking until stopped or re-armed).
    void StartTimer(float time, std::function<void()> callback);
    // Clears the time and the callback (not called) and disables the component.
    void StopTimer();
    bool IsTicking() const { return enabled(); }
    float currentTime() const { return _currentTime; }

    void Update() override;

private:
    float _currentTime = 0.0f;
    std::function<void()> _callback;
};

}  // namespace Pellmoor::Splashfin
