#pragma once
#include <functional>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class PlayerData;

// The advert service the screens go through. No advert provider is connected:
// rewarded videos are never available and show requests do nothing, so every
// advert offer stays disabled and no interstitial is shown.
//
// A provider would make IsRewardedAdsAvailable, ShowRewarded,
// ShowInterstitial and CanShowInterstitial real, keep `_isBusy` set while an
// advert is on screen, and call OnRewardedAdsDidFinish,
// OnInterstitialDidFinish and OnSkipRewarded from its callbacks.
//
// Contract of a rewarded offer: the screen checks IsRewardedAdsAvailable,
// sets RewardedAdsDidFinish to its handler and calls ShowRewarded; the
// handler clears RewardedAdsDidFinish first and grants the reward only for
// true.
class AdsManager : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(AdsManager, Platform::ScriptableObject)
public:
    Platform::Ref<PlayerData> playerData;
    // The level from which interstitials are meant to start.
    int interstitialLevel = 2;

    // Set by the screen that asked for a rewarded video; true when earned.
    std::function<void(bool)> RewardedAdsDidFinish;
    // Set by the new-skin dialog; called when the player skips the offer.
    std::function<void()> RewardedAdsSkipped;
    // Set by the scene fader; called when an interstitial closes.
    std::function<void()> OnInterstitialClose;

    static void Reflect(Platform::TypeBuilder<AdsManager>& t);

    bool IsRewardedAdsAvailable() const { return false; }
    void ShowRewarded() {}
    void ShowInterstitial() {}
    bool CanShowInterstitial() const { return false; }

    void Initialize();
    bool IsBusy() const { return _isBusy; }

    void OnRewardedAdsDidFinish(bool showResult);
    void OnSkipRewarded();
    void OnInterstitialDidFinish();

private:
    bool _isBusy = false;
};

}  // namespace Pellmoor::Splashfin
