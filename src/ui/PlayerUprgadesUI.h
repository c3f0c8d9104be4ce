#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "progress/PlayerData.h"
#include "progress/PlayerLevelups.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

class AdsManager;
class OfflineCoinsButton;
class PlayerUpgradeButton;
class RandomObjectsAnimator;
class SoundEffectPlayer;

// The lobby's upgrade panel: one button per upgrade and the offline-coins
// claim, which takes the offline-coins upgrade's place while coins wait.
// While shown it listens to the profile, so every coin or level change
// re-evaluates every button (a purchase can make the others unaffordable).
class PlayerUprgadesUI : public Platform::Behaviour, public PlayerData::IPlayerDataListener {
    PELLMOOR_OBJECT(PlayerUprgadesUI, Platform::Behaviour)
public:
    using PlayerParameterType = PlayerLevelups::PlayerParameterType;

    static void Reflect(Platform::TypeBuilder<PlayerUprgadesUI>& t);

    Platform::Ref<PlayerData> playerData;
    std::vector<Platform::Ref<PlayerUpgradeButton>> upgradeButtons;
    Platform::Ref<OfflineCoinsButton> offlineCoinsButton;
    Platform::Ref<Platform::GameObject> offlineCoinsUpgradeButton;
    Platform::Ref<RandomObjectsAnimator> noCoinsAnimator;       // may be empty
    Platform::Ref<RandomObjectsAnimator> offlineCoinsAnimator;  // may be empty
    // The purchase effect; its sound player (if any) plays on each purchase.
    Platform::Ref<Platform::GameObject> upgradeEffect;
    Platform::Ref<AdsManager> adsManager;

    void Init();
    // Called by the lobby: refreshes, listens, and plays the entrance.
    void Show();
    void UpdateButtons();
    // A tap on an upgrade's price: buys one level when it is affordable.
    void OnUpgradeButtonClick(PlayerParameterType type);
    // One level of `type`, without taking coins (the tap above took them,
    // or an advert paid); nothing at the top of the ladder.
    void PerformUpgrade(PlayerParameterType type);
    void OnAdsButtonClick(PlayerParameterType type);
    void RewardedAdsDidFinish(bool result);

    void OnPlayerDataChanged(PlayerData* data, PlayerData::DataType dataType, int amount) override;
    void OnDisable() override;

    PlayerUpgradeButton* GetButton(PlayerParameterType type) const;

private:
    PlayerParameterType _parameterForAds = PlayerParameterType::SpeedPowerupDuration;
};

}  // namespace Pellmoor::Splashfin
