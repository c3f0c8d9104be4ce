/*
 * Relays screen requests to the screen switcher that connected itself last. Each named Show method
 * passes one screen type to ShowSingleScreenByType, so that method and the back button are the two
 * places where requests reach the switcher.
 */
#include "ui/GameMessagesManager.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"
#include "ui/ModalScreensController.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void GameMessagesManager::Reflect(TypeBuilder<GameMessagesManager>& t) {
    t.Method("OnSingleScreenBackButtonClick", &GameMessagesManager::OnSingleScreenBackButtonClick)
        .Method("ShowShop", &GameMessagesManager::ShowShop)
        .Method("ShowSettings", &GameMessagesManager::ShowSettings)
        .Method("ShowGameLogo", &GameMessagesManager::ShowGameLogo)
        .Method("ShowUnitUpgradeUI", &GameMessagesManager::ShowUnitUpgradeUI)
        .Method("ShowPlayerUpgradesUI", &GameMessagesManager::ShowPlayerUpgradesUI)
        .Method("ShowUnitSkinsUI", &GameMessagesManager::ShowUnitSkinsUI)
        .Method("ShowNewSkinUI", &GameMessagesManager::ShowNewSkinUI)
        .Method("ShowGameplay", &GameMessagesManager::ShowGameplay)
        .Method("ShowDailyTasks", &GameMessagesManager::ShowDailyTasks)
        .Method("ShowLevelCompletedUI", &GameMessagesManager::ShowLevelCompletedUI);
}

// Replaces the previous switcher; passing null disconnects it, and later requests are then
// dropped.
void GameMessagesManager::SetLobbyController(ModalScreensController* controller) {
    _screensController = Ref<ModalScreensController>(controller);
}

void GameMessagesManager::ShowSingleScreenByType(ScreenType type) {
    // With no live switcher the request is dropped, not queued: a switcher that connects later
    // will not show it.
    if (_screensController) _screensController->ShowScreen(type);
}

void GameMessagesManager::OnSingleScreenBackButtonClick() {
    if (_screensController) _screensController->OnButtonBackClick();
}

}  // namespace Pellmoor::Splashfin
