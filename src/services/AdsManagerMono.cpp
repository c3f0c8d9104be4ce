#include "services/AdsManagerMono.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(AdsManagerMono)

void AdsManagerMono::Reflect(TypeBuilder<AdsManagerMono>& t) { t.Field("adsManager", &AdsManagerMono::adsManager); }

void AdsManagerMono::Start() {
    if (adsManager) adsManager->Initialize();
}

}  // namespace Pellmoor::Splashfin
