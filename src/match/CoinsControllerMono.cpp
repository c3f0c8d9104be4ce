#include "match/CoinsControllerMono.h"

#include "match/CoinsController.h"
#include "platform/assets/FieldTypes.h"
#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(CoinsControllerMono)

void CoinsControllerMono::Reflect(TypeBuilder<CoinsControllerMono>& t) {
    t.Field("coinsController", &CoinsControllerMono::coinsController);
}

void CoinsControllerMono::Awake() {
    if (!coinsController) {
        Log::Error("CoinsControllerMono '" + name() + "': no pickup registry (coinsController) is set");
        return;
    }
    coinsController->OnAwake();
}

}  // namespace Pellmoor::Splashfin
