#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Reserves room in the tween pools when it wakes, so that play does not grow
// them.
class TweenCapacitySetter : public Platform::Behaviour {
    PELLMOOR_OBJECT(TweenCapacitySetter, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<TweenCapacitySetter>& t);

    int maxTweens = 250;
    int maxSequences = 250;

    void Awake() override;
};

}  // namespace Pellmoor::Splashfin
