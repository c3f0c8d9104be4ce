#include "core/TimerBehaviour.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TimerBehaviour::Reflect(TypeBuilder<TimerBehaviour>& t) {
    // After every ordinary Update: timers belong to the "timers and tweens"
    // moment of the frame.
    t.Method("StopTimer", &TimerBehaviour::StopTimer).ExecutionOrder(kExecutionOrder);
}

void TimerBehaviour::StartTimer(float time, std::function<void()> callback) {
    SetEnabled(true);
    _callback = std::move(callback);
    _currentTime = time;
}

void TimerBehaviour::StopTimer() {
    _currentTime = 0.0f;
    _callback = nullptr;
    SetEnabled(false);
}

void TimerBehaviour::Update() {
    if (_currentTime < 0.0f) return;
    _currentTime -= Time::deltaTime();
    if (_currentTime > 0.0f) return;
    // The state is cleared before the call, so the callback may arm this
    // timer again and that arming stands.
    std::function<void()> callback = std::move(_callback);
    _currentTime = 0.0f;
    _callback = nullptr;
    SetEnabled(false);
    if (callback) callback();
}

}  // namespace Pellmoor::Splashfin
