#pragma once
#include "platform/assets/EventList.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// One editor-wired callback list, fired by CallEvent (itself meant to be
// wired, e.g. to a button or an animation event).
class MonoEvent : public Platform::Behaviour {
    PELLMOOR_OBJECT(MonoEvent, Platform::Behaviour)
public:
    Platform::EventList callback;

    static void Reflect(Platform::TypeBuilder<MonoEvent>& t);

    void CallEvent();
};

}  // namespace Pellmoor::Splashfin
