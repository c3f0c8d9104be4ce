#include "ui/DeathMatchUI.h"

#include "match/DMGameController.h"
#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Joystick.h"
#include "ui/DeathMatchUIController.h"
#include "ui/GameMessagesManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(DeathMatchUI)

void DeathMatchUI::Reflect(TypeBuilder<DeathMatchUI>& t) {
    t.Field("userInputUI", &DeathMatchUI::userInputUI)
        .Field("controller", &DeathMatchUI::controller)
        .Field("timeOutPopoup", &DeathMatchUI::timeOutPopoup)
        .Field("gameMessagesManager", &DeathMatchUI::gameMessagesManager)
        .Field("gameController", &DeathMatchUI::gameController)
        .Method("OnGameTimerEnd", &DeathMatchUI::OnGameTimerEnd)
        .Method("ShowLevelCompletedUI", &DeathMatchUI::ShowLevelCompletedUI);
}

void DeathMatchUI::Show() {
    SingleScreen::Show();
    if (gameController) gameController->OnLevelStart();
}

void DeathMatchUI::OnLevelEnd(bool /*playerWin*/) {
    if (userInputUI) userInputUI->gameObject()->SetActive(false);
}

void DeathMatchUI::OnGameTimerEnd() {
    if (timeOutPopoup) timeOutPopoup->SetActive(true);
}

void DeathMatchUI::ShowLevelCompletedUI() {
    if (gameMessagesManager) gameMessagesManager->ShowLevelCompletedUI();
}

}  // namespace Pellmoor::Splashfin
