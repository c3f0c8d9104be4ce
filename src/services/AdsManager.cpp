/*
 * Passes the end of an advert on to whoever set a callback; an unset callback is passed over. Both
 * finish handlers lower the busy flag before they call out, so a callback that asks IsBusy sees
 * the service free. A skip leaves the flag as it is.
 */
#include "services/AdsManager.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void AdsManager::Reflect(TypeBuilder<AdsManager>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(interstitialLevel)
        .PELLMOOR_FIELD(_isBusy)
        .Method("ShowRewarded", &AdsManager::ShowRewarded)
        .Method("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Method("Initialize", &AdsManager::Initialize);
}

void AdsManager::Initialize() { _isBusy = false; }

void AdsManager::OnRewardedAdsDidFinish(bool showResult) {
    _isBusy = false;
    Log::Info(std::string("Rewarded Did Finish: ") + (showResult ? "True" : "False"));
    // A copy: the handler clears the callback while it runs.
    if (auto callback = RewardedAdsDidFinish) callback(showResult);
}

void AdsManager::OnSkipRewarded() {
    if (auto callback = RewardedAdsSkipped) callback();
}

void AdsManager::OnInterstitialDidFinish() {
    _isBusy = false;
    // Copied like the rewarded callback, so the handler may clear or replace OnInterstitialClose
    // while it runs.
    if (auto callback = OnInterstitialClose) callback();
    Log::Info("Interstitial Did Finish");
}

}  // namespace Pellmoor::Splashfin
