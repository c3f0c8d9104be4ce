#pragma once
#include "platform/scene/Ref.h"
#include "ui/SingleScreen.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

class AdsManager;
class PlayerSkinController;
class SceneFaderUI;
class SkinsCollection;
class TimerBehaviour;

// The dialog that offers one skin the player does not own yet, for a
// rewarded advert. The ducks wear the offered skin while it shows (not
// saved, so a skipped offer leaves the stored skin as it was). Nothing is
// offered unless GenerateSkin found a skin, and once the scene is being
// left no path (skip, a late advert callback) can start a second change.
class NewSkinUI : public SingleScreen {
    PELLMOOR_OBJECT(NewSkinUI, SingleScreen)
public:
    static void Reflect(Platform::TypeBuilder<NewSkinUI>& t);

    Platform::Ref<Platform::GameObject> watchAdsButton;
    Platform::Ref<Platform::GameObject> skipAdsButton;
    Platform::Ref<SkinsCollection> skinsCollection;
    Platform::Ref<PlayerSkinController> playerSkinController;
    Platform::Ref<AdsManager> adsManager;
    Platform::Ref<SceneFaderUI> sceneFaderUI;
    Platform::Ref<Platform::GameObject> newSkinEffect;
    float newSkinEffectDuration = 2.0f;
    Platform::Ref<TimerBehaviour> timer;

    ScreenType GetScreenType() const override { return ScreenType::NewSkin; }
    bool GenerateSkin();
    void Show() override;
    void StartHide() override { SingleScreen::StartHide(); }
    void ShowSkin();
    void OnNextLevelClick();
    void OnSkipAdsClick();
    void OnWatchAdsClick() {}
    void OnWatchAdsSuccess(int rewardCoins);
    void OnRewardedSkipped();

    int GetSkinIdToUnlock() const { return _skinIdToUnlock; }
    bool HasOffer() const { return _hasOffer; }
    bool IsLeaving() const { return _leaving; }

private:
    void ShowOfferButtons(bool value);

    int _skinIdToUnlock = 0;
    bool _hasOffer = false;
    bool _leaving = false;
};

}  // namespace Pellmoor::Splashfin
