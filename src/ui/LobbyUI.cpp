/*
 * Switches the lobby between its tutorial and main menus and grants a boosted start for a watched
 * advert. Init fills the level strip once, while Show rebuilds the rest from the profile and the
 * task manager on every visit. The advert path runs from the button through a callback placed on
 * the ads manager to RewardedAdsDidFinish, which passes the boost to the game controller.
 */
#include "ui/LobbyUI.h"

#include "match/DMGameController.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "progress/PlayerData.h"
#include "progress/TaskManager.h"
#include "services/AdsManager.h"
#include "ui/ButtonNotificationMark.h"
#include "ui/LevelsProgressUI.h"
#include "ui/PlayerDataUI.h"
#include "ui/PlayerUprgadesUI.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LobbyUI::Reflect(TypeBuilder<LobbyUI>& t) {
    t.PELLMOOR_FIELD(playerDataUI)
        .PELLMOOR_FIELD(mainMenuParent)
        .PELLMOOR_FIELD(tutorialMenuParent)
        .PELLMOOR_FIELD(adsManager)
        .PELLMOOR_FIELD(gameController)
        .PELLMOOR_FIELD(rewardedVideoButton)
        .PELLMOOR_FIELD(boostedLabel)
        .PELLMOOR_FIELD(levelsProgressUI)
        .PELLMOOR_FIELD(playerUpgradesUI)
        .PELLMOOR_FIELD(playerNameLabel)
        .PELLMOOR_FIELD(taskManager)
        .PELLMOOR_FIELD(dailyTasksButton)
        .PELLMOOR_FIELD(dailyTasksMark)
        .Method("OnRewardedButtonClick", &LobbyUI::OnRewardedButtonClick)
        .Method("RewardedAdsDidFinish", &LobbyUI::RewardedAdsDidFinish);
}

void LobbyUI::Init() {
    if (levelsProgressUI) levelsProgressUI->Init();
    SingleScreen::Init();
}

void LobbyUI::Show() {
    SingleScreen::Show();
    if (boostedLabel) boostedLabel->SetActive(false);
    // Both menus go off first, so exactly one branch below decides what is visible, whatever an
    // earlier visit left on.
    if (mainMenuParent) mainMenuParent->SetActive(false);
    if (tutorialMenuParent) tutorialMenuParent->SetActive(false);
    // A CurrentWin of 1 gives the tutorial and 2 gives the main menu; without a profile the main
    // menu is used.
    const bool firstLevel = playerData && playerData->CurrentWin < 2;
    if (firstLevel) {
        if (tutorialMenuParent) tutorialMenuParent->SetActive(true);
    } else {
        if (playerDataUI) playerDataUI->ShowCurrencies(false);
        if (mainMenuParent) mainMenuParent->SetActive(true);
        if (playerUpgradesUI) {
            playerUpgradesUI->UpdateButtons();
            playerUpgradesUI->Show();
        }
    }
    if (playerNameLabel && playerData) playerNameLabel->text = RichText::Escape(playerData->PlayerName);
    // Loading comes before the button update, so the reward mark is judged on the tasks just
    // loaded.
    if (taskManager && taskManager->TasksAvailableByPlayerProgress()) taskManager->LoadActiveTasks();
    UpdateDailyTasksButton();
}

void LobbyUI::UpdateDailyTasksButton() {
    const bool available = taskManager && taskManager->TasksAvailableByPlayerProgress();
    if (dailyTasksButton) dailyTasksButton->SetActive(available);
    // A true `available` implies a task manager, so the short circuit also guards the HasReward
    // call against null.
    if (dailyTasksMark) dailyTasksMark->ShowNotification(available && taskManager->HasReward());
}

void LobbyUI::OnRewardedButtonClick() {
    if (!adsManager || !adsManager->IsRewardedAdsAvailable()) return;
    Ref<LobbyUI> self(this);
    // The callback is in place before the advert starts, so even a result reported during
    // ShowRewarded reaches it.
    adsManager->RewardedAdsDidFinish = [self](bool result) {
        if (self) self->RewardedAdsDidFinish(result);
    };
    adsManager->ShowRewarded();
}

void LobbyUI::RewardedAdsDidFinish(bool result) {
    // The callback is dropped whatever the result, so each button click has to install its own.
    if (adsManager) adsManager->RewardedAdsDidFinish = nullptr;
    if (!result) return;
    if (gameController) gameController->SetUseBoosterOnStart();
    if (boostedLabel) boostedLabel->SetActive(true);
    if (rewardedVideoButton) rewardedVideoButton->SetActive(false);
}

}  // namespace Pellmoor::Splashfin
