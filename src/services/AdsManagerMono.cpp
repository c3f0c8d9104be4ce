/*
 * Forwards the start of a scene component to the advert service it refers to, if one is set.
 */
#include "services/AdsManagerMono.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void AdsManagerMono::Reflect(TypeBuilder<AdsManagerMono>& t) { t.PELLMOOR_FIELD(adsManager); }

void AdsManagerMono::Start() {
    if (adsManager) adsManager->Initialize();
}

}  // namespace Pellmoor::Splashfin
