/*
 * Pays out the coins earned offline through a single button. Init reads the reward into _reward
 * and reports whether there is anything to claim, Show writes that amount on the labels, and a
 * click pays it and hides the button. Init therefore has to run before Show, or the labels carry
 * an outdated amount.
 */
#include "ui/OfflineCoinsButton.h"

#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/text/Formatter.h"
#include "platform/ui/Text.h"
#include "progress/PlayerData.h"
#include "progress/PlayerOfflineCoins.h"
#include "services/AnalyticsManager.h"
#include "services/LocalizationManager.h"
#include "services/SoundEffectPlayer.h"
#include "services/Vibrator.h"
#include "ui/CoinsEffect.h"
#include "ui/PlayerDataUI.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void OfflineCoinsButton::Reflect(TypeBuilder<OfflineCoinsButton>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(offlineCoins)
        .PELLMOOR_FIELD(coinsValues)
        .PELLMOOR_FIELD(coinSounds)
        .PELLMOOR_FIELD(coinsEffect)
        .PELLMOOR_FIELD(playerDataUI)
        .Method("OnButtonClick", &OfflineCoinsButton::OnButtonClick);
}

bool OfflineCoinsButton::Init() {
    // Without a reward source the amount is 0, so Init returns false.
    _reward = offlineCoins ? offlineCoins->GetOfflineReward() : 0;
    return _reward > 0;
}

void OfflineCoinsButton::Show() {
    gameObject()->SetActive(true);
    const std::string text = Formatter::Format(LocalizationManager::GetText("claim_offline_coins"), {_reward});
    for (const Ref<Text>& label : coinsValues)
        if (label) label->text = text;
}

void OfflineCoinsButton::Hide() { gameObject()->SetActive(false); }

void OfflineCoinsButton::OnButtonClick() {
    // The amount is taken off the button before anything else happens: the
    // coin change below refreshes the panel, which asks again and finds 0.
    const int reward = _reward;
    _reward = 0;
    // A second click finds 0 and stops here, before any coins are paid.
    if (reward <= 0 || !playerData) return;
    Hide();
    // The reward is marked collected before the coins are added, because the panel refresh caused
    // by AddCoins asks for it again.
    if (offlineCoins) offlineCoins->OnRewardCollected();
    playerData->AddCoins(reward, true);
    for (const Ref<SoundEffectPlayer>& sound : coinSounds)
        if (sound) sound->PlaySound();
    Vibrator::Vibrate(Vibrator::VibrationType::UnitUpgrade);
    // The gained count is read after AddCoins, so it is the profile's value following this
    // payment.
    AnalyticsManager::SoftGained("offline_reward", reward, playerData->SoftGainedCount);
    Log::Info("offline coins claimed: " + std::to_string(reward));
    if (coinsEffect && playerDataUI && playerDataUI->GetCoinIcon())
        coinsEffect->ShowEffect(transform(), playerDataUI->GetCoinIcon(), reward);
}

}  // namespace Pellmoor::Splashfin
