/*
 * Fills one upgrade button from the profile's level for upgradeType and hands taps to its owner.
 * Init stores the two callbacks and draws texts, look, price and max mark in one pass. The button
 * neither buys nor watches the profile, so after a purchase Init must run again to show the new
 * level.
 */
#include "ui/PlayerUpgradeButton.h"

#include "platform/anim/Animator.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Formatter.h"
#include "platform/ui/Text.h"
#include "progress/PlayerData.h"
#include "services/LocalizationManager.h"
#include "ui/PricedButton.h"
#include "ui/SpriteButton.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PlayerUpgradeButton::Reflect(TypeBuilder<PlayerUpgradeButton>& t) {
    t.PELLMOOR_FIELD(upgradeType)
        .PELLMOOR_FIELD(titleLabel)
        .PELLMOOR_FIELD(descriptionLabel)
        .PELLMOOR_FIELD(spriteButton)
        .PELLMOOR_FIELD(pricedButton)
        .PELLMOOR_FIELD(buttonAnimator)
        .PELLMOOR_FIELD(maxLevelMark)
        .PELLMOOR_FIELD(priceButton)
        .PELLMOOR_FIELD(adsButton)
        .PELLMOOR_FIELD(playerData)
        .Method("OnButtonClick", &PlayerUpgradeButton::OnButtonClick)
        .Method("OnAdsButtonClick", &PlayerUpgradeButton::OnAdsButtonClick);
}

// Puts a level's power into the localized text of its type. Durations are stored in milliseconds
// and shown in seconds, so 1500 becomes 1.5, while other powers go in unchanged and 20 stays 20.
std::string PlayerUpgradeButton::Describe(PlayerParameterType type, int levelPower) {
    // The enum's number is part of the text key, here and for the title, so renumbering
    // PlayerParameterType would pick other texts.
    const std::string key = Formatter::Format(kDescriptionKeyFormat, {static_cast<int>(type)});
    const std::string format = LocalizationManager::GetText(key);
    const bool duration =
        type == PlayerParameterType::SpeedPowerupDuration || type == PlayerParameterType::MagnetDuration;
    // Milliseconds to seconds in double: the float product 1500 × 0.001f
    // is 1.5000001, which a format with more digits would print as such.
    const double value = duration ? static_cast<double>(levelPower) / 1000.0 : static_cast<double>(levelPower);
    return Formatter::Format(format, {value});
}

void PlayerUpgradeButton::Init(ClickCallback clickCallback, ClickCallback adsClickCallback, bool /*canShowAds*/) {
    _clickCallback = std::move(clickCallback);
    _adsClickCallback = std::move(adsClickCallback);
    // The callbacks are already stored at this point, so taps still reach the owner when there is
    // no profile to draw from.
    if (!playerData) return;
    const PlayerLevelups::LevelBalance& level = playerData->GetPlayerLevel(upgradeType);
    if (titleLabel) {
        const std::string key = Formatter::Format(kTitleKeyFormat, {static_cast<int>(upgradeType)});
        titleLabel->text = Formatter::Format(LocalizationManager::GetText(key), {level.levelIndex});
    }
    if (descriptionLabel) descriptionLabel->text = Describe(upgradeType, level.levelPower);
    if (spriteButton)
        spriteButton->ToggleState(playerData->IsUpgradeAvailable(upgradeType) ? SpriteButton::ButtonState::Normal
                                                                                : SpriteButton::ButtonState::Disabled);
    const bool atMax = level.IsMaxLevel();
    if (maxLevelMark) maxLevelMark->SetActive(atMax);
    if (!atMax) {
        if (pricedButton) pricedButton->InitWithPrice(level.nextLevelPrice, "");
        // Comes after the price is set and makes the price object visible again, for instance when
        // the button last showed a top level. The branch for the top level leaves this call out,
        // because it would bring the price object back beside the max mark.
        ShowAdsButton(false);
    } else if (pricedButton) {
        // At the top the next price is 0 or less, so the price objects hide
        // and the max mark stands alone.
        pricedButton->InitWithPrice(level.nextLevelPrice, "");
    }
}

// The two objects exclude each other: showing one hides the other.
void PlayerUpgradeButton::ShowAdsButton(bool value) {
    if (adsButton) adsButton->SetActive(value);
    if (priceButton) priceButton->SetActive(!value);
}

void PlayerUpgradeButton::OnButtonClick() {
    // Calling an empty std::function throws, so a button without a callback ignores the tap.
    if (_clickCallback) _clickCallback(upgradeType);
}

void PlayerUpgradeButton::OnAdsButtonClick() {
    if (_adsClickCallback) _adsClickCallback(upgradeType);
}

// Plays the bounce only; the texts and the price change with the next Init.
void PlayerUpgradeButton::OnUpgradeSuccess() {
    if (buttonAnimator) buttonAnimator->SetTrigger(kBounceTrigger);
}

}  // namespace Pellmoor::Splashfin
