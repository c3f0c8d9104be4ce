#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "services/AdsManager.h"

namespace Pellmoor::Splashfin {

// Starts the advert service with the scene: clears its busy flag.
class AdsManagerMono : public Platform::Behaviour {
    PELLMOOR_OBJECT(AdsManagerMono, Platform::Behaviour)
public:
    Platform::Ref<AdsManager> adsManager;

    static void Reflect(Platform::TypeBuilder<AdsManagerMono>& t);
    void Start() override;
};

}  // namespace Pellmoor::Splashfin
