/*
 * Offers an unowned skin, previews it on the ducks and leaves through the scene fader.
 * GenerateSkin has to run before Show, which reads _hasOffer to decide on the preview and the
 * buttons. A watched advert adds the skin and leaves after the effect, while skipping leaves at
 * once. Both routes end in OnNextLevelClick, where _leaving admits only one departure per showing.
 */
#include "ui/NewSkinUI.h"

#include <vector>

#include "core/TimerBehaviour.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "progress/PlayerData.h"
#include "progress/PlayerSkinController.h"
#include "progress/SkinsCollection.h"
#include "services/AdsManager.h"
#include "ui/SceneFaderUI.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void NewSkinUI::Reflect(TypeBuilder<NewSkinUI>& t) {
    t.PELLMOOR_FIELD(watchAdsButton)
        .PELLMOOR_FIELD(skipAdsButton)
        .PELLMOOR_FIELD(skinsCollection)
        .PELLMOOR_FIELD(playerSkinController)
        .PELLMOOR_FIELD(adsManager)
        .PELLMOOR_FIELD(sceneFaderUI)
        .PELLMOOR_FIELD(newSkinEffect)
        .PELLMOOR_FIELD(newSkinEffectDuration)
        .PELLMOOR_FIELD(timer)
        .Method("OnNextLevelClick", &NewSkinUI::OnNextLevelClick)
        .Method("OnSkipAdsClick", &NewSkinUI::OnSkipAdsClick)
        .Method("OnWatchAdsClick", &NewSkinUI::OnWatchAdsClick);
}

bool NewSkinUI::GenerateSkin() {
    // Any earlier offer is withdrawn first, so a failed search cannot leave an old skin on offer.
    _hasOffer = false;
    if (!skinsCollection || !playerData) return false;
    std::vector<int> candidates;
    for (const UnitSkinData& skin : skinsCollection->GetAllSkins())
        if (!playerData->IsSkinOwned(skin.GetId())) candidates.push_back(skin.GetId());
    if (candidates.empty()) return false;
    // The index relies on the upper bound being exclusive: three candidates allow 0, 1 or 2.
    _skinIdToUnlock = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    _hasOffer = true;
    return true;
}

void NewSkinUI::ShowOfferButtons(bool value) {
    if (watchAdsButton) watchAdsButton->SetActive(value);
    if (skipAdsButton) skipAdsButton->SetActive(value);
}

void NewSkinUI::Show() {
    ShowSkin();
    SingleScreen::Show();
    // Reopening the screen permits one new departure.
    _leaving = false;
    ShowOfferButtons(_hasOffer);
    if (newSkinEffect) newSkinEffect->SetActive(false);
}

void NewSkinUI::ShowSkin() {
    // Without a generated skin there is nothing to try on; the ducks keep
    // what they wear.
    if (!_hasOffer || !playerData) return;
    playerData->SetCurrentSkinId(_skinIdToUnlock, false);
    if (playerSkinController) playerSkinController->ApplyCurrentSkin();
}

void NewSkinUI::OnNextLevelClick() {
    if (HideDelayIsActive() || IsBusy() || _leaving) return;
    SetBusy(true);
    _leaving = true;
    if (sceneFaderUI) sceneFaderUI->Appear(false);
}

void NewSkinUI::OnSkipAdsClick() {
    if (HideDelayIsActive() || IsBusy() || _leaving) return;
    // Leaving starts before the ads manager is told, so a skip callback raised by that call finds
    // _leaving set and does not reopen the offer.
    OnNextLevelClick();
    if (adsManager) adsManager->OnSkipRewarded();
}

void NewSkinUI::OnWatchAdsSuccess(int /*rewardCoins*/) {
    if (adsManager) adsManager->RewardedAdsDidFinish = nullptr;
    if (!_hasOffer || !playerData) return;
    // The ownership check keeps a repeated success report from adding the same skin twice.
    if (!playerData->IsSkinOwned(_skinIdToUnlock)) playerData->AddSkin(_skinIdToUnlock);
    if (newSkinEffect) newSkinEffect->SetActive(true);
    ShowOfferButtons(false);
    // Busy must be cleared before the timer fires, because OnNextLevelClick ignores calls while
    // the screen is busy.
    SetBusy(false);
    Ref<NewSkinUI> self(this);
    if (timer)
        timer->StartTimer(newSkinEffectDuration, [self] {
            if (self) self->OnNextLevelClick();
        });
}

void NewSkinUI::OnRewardedSkipped() {
    if (adsManager) adsManager->RewardedAdsDidFinish = nullptr;
    // Once the scene change has begun (the skip button leaves at once) the
    // offer stays closed: clearing busy and showing the buttons again would
    // let a second tap start a second scene change.
    if (_leaving) return;
    SetBusy(false);
    Ref<NewSkinUI> self(this);
    if (adsManager)
        adsManager->RewardedAdsSkipped = [self] {
            if (self) self->OnRewardedSkipped();
        };
    ShowOfferButtons(_hasOffer);
}

}  // namespace Pellmoor::Splashfin
