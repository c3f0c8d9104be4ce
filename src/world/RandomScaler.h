#pragma once
#include "platform/assets/EventList.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Adds a random amount in ±randomScale per axis to the local scale when it
// starts, so copies of one template differ a little.
class RandomScaler : public Platform::Behaviour {
    PELLMOOR_OBJECT(RandomScaler, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<RandomScaler>& t);

    Platform::Vector3 randomScale;
    Platform::EventList OnScale;

    void Start() override { Scale(); }
    void Scale();
};

}  // namespace Pellmoor::Splashfin
