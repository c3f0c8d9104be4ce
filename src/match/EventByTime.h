#pragma once
#include "platform/assets/EventList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class TimerBehaviour;

// Raises its callback `delay` seconds after being activated, and again every
// `delay` seconds when it loops, through a TimerBehaviour on its object.
class EventByTime : public Platform::Behaviour {
    PELLMOOR_OBJECT(EventByTime, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<EventByTime>& t);

    float delay = 0.5f;
    Platform::EventList callback;
    bool loop = false;
    bool activateOnStart = true;
    bool activateOnEnable = false;

    void Start() override;
    void OnEnable() override;

    // With a delay the timer starts; without one the callback is raised at once.
    void Activate();
    void Deactivate();
    void CallEvent();
    bool IsActive() const;

private:
    Platform::Ref<TimerBehaviour> _timer;
};

}  // namespace Pellmoor::Splashfin
