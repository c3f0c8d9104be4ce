/*
 * Delays a callback through a timer on the same object: Activate starts the wait, and CallEvent
 * raises the callback when it ends. Start and OnEnable can each trigger Activate, depending on
 * their flags.
 */
#include "match/EventByTime.h"

#include "core/ComponentUtils.h"
#include "core/TimerBehaviour.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void EventByTime::Reflect(TypeBuilder<EventByTime>& t) {
    t.PELLMOOR_FIELD(delay)
        .PELLMOOR_FIELD(callback)
        .PELLMOOR_FIELD(loop)
        .PELLMOOR_FIELD(activateOnStart)
        .PELLMOOR_FIELD(activateOnEnable)
        .Method("Activate", &EventByTime::Activate)
        .Method("Deactivate", &EventByTime::Deactivate)
        .Method("CallEvent", &EventByTime::CallEvent);
}

void EventByTime::Start() {
    if (activateOnStart) Activate();
}

void EventByTime::OnEnable() {
    if (activateOnEnable) Activate();
}

void EventByTime::Activate() {
    // This path never reaches CallEvent, so a looping event without a delay is raised once per
    // activation and does not repeat.
    if (delay <= 0.0f) {
        callback.Invoke();
        return;
    }
    if (!_timer) _timer = Ref<TimerBehaviour>(ComponentUtils::GetComponentSafe<TimerBehaviour>(gameObject()));
    if (!_timer) return;
    Ref<EventByTime> self(this);
    _timer->StartTimer(delay, [self] {
        if (self) self->CallEvent();
    });
}

void EventByTime::CallEvent() {
    // The next round is started before the callback is raised, so a listener that calls Deactivate
    // stops the loop, its new wait included.
    if (loop && _timer) {
        Ref<EventByTime> self(this);
        _timer->StartTimer(delay, [self] {
            if (self) self->CallEvent();
        });
    }
    callback.Invoke();
}

void EventByTime::Deactivate() {
    if (_timer) _timer->StopTimer();
}

bool EventByTime::IsActive() const { return _timer && _timer->IsTicking(); }

}  // namespace Pellmoor::Splashfin
