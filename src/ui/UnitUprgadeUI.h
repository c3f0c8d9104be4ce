#pragma once
#include "platform/scene/Ref.h"
#include "progress/PlayerData.h"
#include "ui/SingleScreen.h"

namespace Pellmoor::Platform {
class GameObject;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class ButtonNotificationMark;
class PlayerDataUI;
class PlayerSkinController;
class PricedButton;
class RandomObjectsAnimator;
class UnitLevelups;

// The unit-upgrade screen: the unit's speed level and one buy button for
// the next level, marked while it is affordable; at the top of the ladder
// the button goes and the level reads "max".
class UnitUprgadeUI : public SingleScreen, public PlayerData::IPlayerDataListener {
    PELLMOOR_OBJECT(UnitUprgadeUI, SingleScreen)
public:
    static void Reflect(Platform::TypeBuilder<UnitUprgadeUI>& t);

    Platform::Ref<PlayerDataUI> playerDataUI;
    Platform::Ref<UnitLevelups> levelups;
    Platform::Ref<Platform::Text> unitSpeedLabel;
    // The buy button: its price, with a SpriteButton on the same object.
    Platform::Ref<PricedButton> upgradeButton;
    // Dresses the preview duck in the worn skin when the screen shows; may be
    // empty when the preview is the arena's own player duck, dressed already.
    Platform::Ref<PlayerSkinController> playerSkinController;
    Platform::Ref<ButtonNotificationMark> notificationButton;  // may be empty
    Platform::Ref<RandomObjectsAnimator> upgradeButtonAnimator;  // may be empty
    Platform::Ref<Platform::GameObject> upgradeEffect;           // may be empty

    ScreenType GetScreenType() const override { return ScreenType::UnitUpgrade; }
    void Init() override;
    void Show() override;

    void UpdateUnitLevel();
    // Buys the next unit level when there is one and it is affordable.
    void OnUpgradeButtonClick();

    void OnPlayerDataChanged(PlayerData* data, PlayerData::DataType dataType, int amount) override;
    void OnDisable() override;
};

}  // namespace Pellmoor::Splashfin
