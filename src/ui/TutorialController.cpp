#include "ui/TutorialController.h"

#include "platform/assets/FieldTypes.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(TutorialController)

void TutorialController::Reflect(TypeBuilder<TutorialController>& t) {
    t.Field("playerData", &TutorialController::playerData).Method("OnGameStart", &TutorialController::OnGameStart);
}

void TutorialController::OnGameStart() {
    if (playerData && playerData->CurrentLevel == 0) ++_step;
}

}  // namespace Pellmoor::Splashfin
