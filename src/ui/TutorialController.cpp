/*
 * Adds one to a step counter at each game start while the current level is 0; without player data
 * nothing is counted.
 */
#include "ui/TutorialController.h"

#include "platform/core/FieldTypes.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TutorialController::Reflect(TypeBuilder<TutorialController>& t) {
    t.PELLMOOR_FIELD(playerData).Method("OnGameStart", &TutorialController::OnGameStart);
}

void TutorialController::OnGameStart() {
    if (playerData && playerData->CurrentLevel == 0) ++_step;
}

}  // namespace Pellmoor::Splashfin
