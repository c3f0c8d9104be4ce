#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class CoinsController;

// Scene wiring of the arena scene: clears the shared pickup registry when
// the scene wakes.
class CoinsControllerMono : public Platform::Behaviour {
    PELLMOOR_OBJECT(CoinsControllerMono, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<CoinsControllerMono>& t);

    Platform::Ref<CoinsController> coinsController;

    void Awake() override;
};

}  // namespace Pellmoor::Splashfin
