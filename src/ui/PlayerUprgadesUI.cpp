/*
 * Runs purchases in the lobby's upgrade panel: it refreshes the buttons, takes the coins, raises
 * the level and plays the effect. A coin tap goes through OnUpgradeButtonClick, which pays and
 * then calls PerformUpgrade; a rewarded advert reaches PerformUpgrade through RewardedAdsDidFinish
 * with no coins taken. Neither path refreshes the buttons itself: that happens in
 * OnPlayerDataChanged, which depends on the registration made in Show and removed in OnDisable.
 */
#include "ui/PlayerUprgadesUI.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundEffectPlayer.h"
#include "services/Vibrator.h"
#include "ui/OfflineCoinsButton.h"
#include "ui/PlayerUpgradeButton.h"
#include "world/RandomObjectsAnimator.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PlayerUprgadesUI::Reflect(TypeBuilder<PlayerUprgadesUI>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(upgradeButtons)
        .PELLMOOR_FIELD(offlineCoinsButton)
        .PELLMOOR_FIELD(offlineCoinsUpgradeButton)
        .PELLMOOR_FIELD(noCoinsAnimator)
        .PELLMOOR_FIELD(offlineCoinsAnimator)
        .PELLMOOR_FIELD(upgradeEffect)
        .PELLMOOR_FIELD(adsManager);
}

void PlayerUprgadesUI::Init() { UpdateButtons(); }

void PlayerUprgadesUI::Show() {
    if (upgradeEffect) upgradeEffect->SetActive(false);
    UpdateButtons();
    if (playerData) playerData->AddListener(this);
    // Asked again after UpdateButtons, this time only to choose which entrance animation plays.
    const bool coinsWait = offlineCoinsButton && offlineCoinsButton->Init();
    if (coinsWait) {
        if (offlineCoinsAnimator) offlineCoinsAnimator->Appear();
    } else if (noCoinsAnimator) {
        noCoinsAnimator->Appear();
    }
}

void PlayerUprgadesUI::UpdateButtons() {
    // The buttons keep these callbacks, so the callbacks hold a checked handle instead of a bare
    // pointer to the panel.
    Ref<PlayerUprgadesUI> self(this);
    auto onClick = [self](PlayerParameterType type) {
        if (self) self->OnUpgradeButtonClick(type);
    };
    auto onAds = [self](PlayerParameterType type) {
        if (self) self->OnAdsButtonClick(type);
    };
    for (const Ref<PlayerUpgradeButton>& button : upgradeButtons)
        if (button) button->Init(onClick, onAds, false);
    const bool coinsWait = offlineCoinsButton && offlineCoinsButton->Init();
    if (offlineCoinsButton) {
        if (coinsWait)
            offlineCoinsButton->Show();
        else
            offlineCoinsButton->Hide();
    }
    // Takes the opposite state to the claim button. With no claim button set, coinsWait is false
    // and the upgrade stays visible.
    if (offlineCoinsUpgradeButton) offlineCoinsUpgradeButton->SetActive(!coinsWait);
}

void PlayerUprgadesUI::OnUpgradeButtonClick(PlayerParameterType type) {
    // Evaluated again on the tap: a disabled look does not block taps.
    if (!playerData || !playerData->IsUpgradeAvailable(type)) return;
    // Read before the level-up: afterwards the same call describes the new level and its next
    // price.
    const int price = playerData->GetPlayerLevel(type).nextLevelPrice;
    playerData->AddCoins(-price, true);
    ++playerData->SoftSpentCount;
    playerData->SaveSoftSpentCount(true);
    PerformUpgrade(type);
    // The level index is read after the level-up, but the price is the one just paid. If
    // SoftSpentCount was 4 before the tap, 5 is sent.
    AnalyticsManager::OnUpgrade(static_cast<int>(type), playerData->GetPlayerLevel(type).levelIndex, price,
                                playerData->SoftSpentCount);
}

void PlayerUprgadesUI::PerformUpgrade(PlayerParameterType type) {
    // The advert path arrives here without the tap's check: at the top a
    // level-up would have nothing to raise, and no effect may claim one.
    if (!playerData || playerData->GetPlayerLevel(type).IsMaxLevel()) return;
    playerData->Levelup(type);
    Vibrator::Vibrate(Vibrator::VibrationType::UnitUpgrade);
    if (upgradeEffect) {
        // Switched off and on again, so a purchase made while the effect is still active starts it
        // anew.
        upgradeEffect->SetActive(false);
        if (auto* sound = upgradeEffect->GetComponent<SoundEffectPlayer>()) sound->PlaySound();
        upgradeEffect->SetActive(true);
    }
    if (PlayerUpgradeButton* button = GetButton(type)) button->OnUpgradeSuccess();
}

void PlayerUprgadesUI::OnAdsButtonClick(PlayerParameterType type) {
    // The finish callback carries only a success flag, so the chosen type has to wait here.
    _parameterForAds = type;
    if (!adsManager || !adsManager->IsRewardedAdsAvailable()) return;
    Ref<PlayerUprgadesUI> self(this);
    // Set before ShowRewarded, so a result that arrives during that call is not lost.
    adsManager->RewardedAdsDidFinish = [self](bool result) {
        if (self) self->RewardedAdsDidFinish(result);
    };
    adsManager->ShowRewarded();
}

void PlayerUprgadesUI::RewardedAdsDidFinish(bool result) {
    // Clearing the slot can destroy the lambda that made this call, so that lambda must not use
    // its captures afterwards.
    if (adsManager) adsManager->RewardedAdsDidFinish = nullptr;
    if (result) PerformUpgrade(_parameterForAds);
}

void PlayerUprgadesUI::OnPlayerDataChanged(PlayerData*, PlayerData::DataType dataType, int) {
    if (dataType == PlayerData::DataType::PlayerLevelup || dataType == PlayerData::DataType::Cash) UpdateButtons();
}

void PlayerUprgadesUI::OnDisable() {
    if (playerData) playerData->RemoveListener(this);
}

PlayerUpgradeButton* PlayerUprgadesUI::GetButton(PlayerParameterType type) const {
    // The first matching button wins; empty entries are skipped.
    for (const Ref<PlayerUpgradeButton>& button : upgradeButtons)
        if (button && button->GetPlayerParameterType() == type) return button.get();
    return nullptr;
}

}  // namespace Pellmoor::Splashfin
