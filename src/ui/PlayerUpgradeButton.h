#pragma once
#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "progress/PlayerLevelups.h"

namespace Pellmoor::Platform {
class Animator;
class GameObject;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class PlayerData;
class PricedButton;
class SpriteButton;

// One upgrade's button in the lobby's upgrade panel: the title with the
// level, the description with the level's value, the price of the next
// level (or the max mark), and a disabled look while the player cannot buy
// it. The taps go to the panel, which buys.
class PlayerUpgradeButton : public Platform::Behaviour {
    PELLMOOR_OBJECT(PlayerUpgradeButton, Platform::Behaviour)
public:
    using PlayerParameterType = PlayerLevelups::PlayerParameterType;
    using ClickCallback = std::function<void(PlayerParameterType)>;

    static void Reflect(Platform::TypeBuilder<PlayerUpgradeButton>& t);

    PlayerParameterType upgradeType = PlayerParameterType::SpeedPowerupDuration;
    Platform::Ref<Platform::Text> titleLabel;
    Platform::Ref<Platform::Text> descriptionLabel;
    Platform::Ref<SpriteButton> spriteButton;
    Platform::Ref<PricedButton> pricedButton;
    Platform::Ref<Platform::Animator> buttonAnimator;  // may be empty
    Platform::Ref<Platform::GameObject> maxLevelMark;
    Platform::Ref<Platform::GameObject> priceButton;
    Platform::Ref<Platform::GameObject> adsButton;  // may be empty
    Platform::Ref<PlayerData> playerData;

    // Stores the callbacks and shows the upgrade's current level.
    // `canShowAds` has no effect: no advert purchase is offered.
    void Init(ClickCallback clickCallback, ClickCallback adsClickCallback, bool canShowAds);
    void ShowAdsButton(bool value);
    void OnButtonClick();
    void OnAdsButtonClick();
    // A purchase went through: the button bounces.
    void OnUpgradeSuccess();
    PlayerParameterType GetPlayerParameterType() const { return upgradeType; }

    // The description of a level's value: the durations (milliseconds in the
    // table) in seconds, written in their shortest form, the others as they
    // stand.
    static std::string Describe(PlayerParameterType type, int levelPower);

    static constexpr const char* kBounceTrigger = "Bounce_Fast";
    // The text keys of the four upgrades, by the type's number.
    static constexpr const char* kTitleKeyFormat = "upgrade_title_{0}";
    static constexpr const char* kDescriptionKeyFormat = "upgrade_descr_{0}";

private:
    ClickCallback _clickCallback;
    ClickCallback _adsClickCallback;
};

}  // namespace Pellmoor::Splashfin
