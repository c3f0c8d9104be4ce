/*
 * Shows the player's unit level with the price of the next one, and sells that level.
 * UpdateUnitLevel is the one place that sets the label and the button: Init and Show call it
 * directly, and OnPlayerDataChanged calls it when a level change is reported. A purchase changes
 * the player data and plays its effect, but leaves the redraw to that report. Show adds the
 * listeners and OnDisable removes them, so the two must stay paired.
 */
#include "ui/UnitUprgadeUI.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/PlayerSkinController.h"
#include "progress/UnitLevelups.h"
#include "services/LocalizationManager.h"
#include "services/Vibrator.h"
#include "ui/ButtonNotificationMark.h"
#include "ui/PlayerDataUI.h"
#include "ui/PricedButton.h"
#include "ui/SpriteButton.h"
#include "world/RandomObjectsAnimator.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitUprgadeUI::Reflect(TypeBuilder<UnitUprgadeUI>& t) {
    t.PELLMOOR_FIELD(playerDataUI)
        .PELLMOOR_FIELD(levelups)
        .PELLMOOR_FIELD(unitSpeedLabel)
        .PELLMOOR_FIELD(upgradeButton)
        .PELLMOOR_FIELD(playerSkinController)
        .PELLMOOR_FIELD(notificationButton)
        .PELLMOOR_FIELD(upgradeButtonAnimator)
        .PELLMOOR_FIELD(upgradeEffect)
        .Method("OnUpgradeButtonClick", &UnitUprgadeUI::OnUpgradeButtonClick);
}

void UnitUprgadeUI::Init() {
    SingleScreen::Init();
    UpdateUnitLevel();
}

void UnitUprgadeUI::Show() {
    // A purchase leaves the effect object active, so it is hidden before the screen opens again.
    if (upgradeEffect) upgradeEffect->SetActive(false);
    if (playerSkinController) playerSkinController->ApplyCurrentSkin();
    SingleScreen::Show();
    UpdateUnitLevel();
    // playerDataUI listens in its own right; OnDisable has to remove the same two listeners.
    if (playerData) {
        playerData->AddListener(this);
        if (playerDataUI) playerData->AddListener(playerDataUI.get());
    }
    if (playerDataUI) playerDataUI->ShowCurrencies(true);
}

void UnitUprgadeUI::UpdateUnitLevel() {
    if (!playerData || !levelups) return;
    const int level = playerData->UnitLevel;
    // With a top level of 10, level 9 still shows its number and a price, while level 10 shows the
    // max text and loses the button.
    const bool belowTop = level < levelups->GetUnitMaxLevel();
    if (unitSpeedLabel)
        unitSpeedLabel->text = LocalizationManager::GetText("skill_speed_lvl") +
                               (belowTop ? std::to_string(level) : LocalizationManager::GetText("lvl_max"));
    GameObject* button = upgradeButton ? upgradeButton->gameObject() : nullptr;
    if (belowTop) {
        if (button) button->SetActive(true);
        if (upgradeButtonAnimator) upgradeButtonAnimator->Appear();
        const bool affordable = playerData->UpgradeAvailable();
        if (button)
            if (auto* look = button->GetComponent<SpriteButton>())
                look->ToggleState(affordable ? SpriteButton::ButtonState::Normal : SpriteButton::ButtonState::Disabled);
        // OnUpgradeButtonClick looks the price up by the same level, so the price shown is the one
        // charged.
        if (upgradeButton) upgradeButton->InitWithPrice(levelups->GetUnitUpgradePrice(level), "");
        if (notificationButton) notificationButton->ShowNotification(affordable);
    } else {
        if (button) button->SetActive(false);
        if (notificationButton) notificationButton->ShowNotification(false);
    }
}

void UnitUprgadeUI::OnUpgradeButtonClick() {
    if (!playerData || !levelups) return;
    // At the top the price reads 0, which any balance affords: the level
    // must be checked as well, or a tap would level past the ladder.
    if (playerData->UnitLevel >= levelups->GetUnitMaxLevel()) return;
    const int price = levelups->GetUnitUpgradePrice(playerData->UnitLevel);
    if (playerData->Coins < price) return;
    // Coins go before the level, so a redraw set off by the level-up judges the next price against
    // the reduced balance.
    playerData->SpendCoins(price);
    playerData->UnitLevelUp();
    Vibrator::Vibrate(Vibrator::VibrationType::UnitUpgrade);
    if (upgradeEffect) {
        // Switched off and on so that a second purchase activates it anew even while it is still
        // active from the last one.
        upgradeEffect->SetActive(false);
        upgradeEffect->SetActive(true);
    }
}

void UnitUprgadeUI::OnPlayerDataChanged(PlayerData*, PlayerData::DataType dataType, int) {
    if (dataType == PlayerData::DataType::UnitLevel) UpdateUnitLevel();
}

void UnitUprgadeUI::OnDisable() {
    if (!playerData) return;
    playerData->RemoveListener(this);
    if (playerDataUI) playerData->RemoveListener(playerDataUI.get());
}

}  // namespace Pellmoor::Splashfin
