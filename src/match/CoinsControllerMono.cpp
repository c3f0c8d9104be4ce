/*
 * On waking, it hands the arena an empty pickup registry; whatever was registered before that is
 * dropped, so pickups and agents have to register after it.
 */
#include "match/CoinsControllerMono.h"

#include "match/CoinsController.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CoinsControllerMono::Reflect(TypeBuilder<CoinsControllerMono>& t) {
    t.PELLMOOR_FIELD(coinsController);
}

void CoinsControllerMono::Awake() {
    if (!coinsController) {
        Log::Error("CoinsControllerMono '" + name() + "': no pickup registry (coinsController) is set");
        return;
    }
    coinsController->OnAwake();
}

}  // namespace Pellmoor::Splashfin
