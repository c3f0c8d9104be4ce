/*
 * Keeps the registered player figures dressed in the profile's current skin: each one is dressed
 * when it registers, and all of them again on ApplyCurrentSkin. Nothing here watches the profile,
 * so a changed CurrentSkinId shows on known figures only after that call.
 */
#include "progress/PlayerSkinController.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"
#include "progress/PlayerData.h"
#include "progress/UnitSkinBehaviour.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PlayerSkinController::Reflect(TypeBuilder<PlayerSkinController>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(playerInstances)
        .Method("ApplyCurrentSkin", &PlayerSkinController::ApplyCurrentSkin);
}

void PlayerSkinController::RegisterPlayerInstance(UnitSkinBehaviour* inst) {
    if (!inst) return;
    const bool known = std::any_of(playerInstances.begin(), playerInstances.end(),
                                   [inst](const Ref<UnitSkinBehaviour>& r) { return r.get() == inst; });
    if (known) return;
    playerInstances.emplace_back(inst);
    // Without a profile the figure is still listed, and a later ApplyCurrentSkin can dress it.
    if (playerData) inst->ApplySkinById(playerData->CurrentSkinId);
}

void PlayerSkinController::ApplyCurrentSkin() {
    if (!playerData) return;
    for (const Ref<UnitSkinBehaviour>& inst : playerInstances)
        if (inst) inst->ApplySkinById(playerData->CurrentSkinId);
}

}  // namespace Pellmoor::Splashfin
