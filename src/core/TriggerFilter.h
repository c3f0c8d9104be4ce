#pragma once
#include <string>
#include <vector>

#include "platform/assets/EventList.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Passes on trigger entries whose collider carries one of the listed tags.
class TriggerFilter : public Platform::Behaviour {
    PELLMOOR_OBJECT(TriggerFilter, Platform::Behaviour)
public:
    std::vector<std::string> tagsFilter;
    Platform::EventListOf<Platform::Collider*> triggerEnterCallback;

    static void Reflect(Platform::TypeBuilder<TriggerFilter>& t);

    void OnTriggerEnter(Platform::Collider* other) override;
};

}  // namespace Pellmoor::Splashfin
