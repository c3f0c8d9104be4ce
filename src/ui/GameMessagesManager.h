#pragma once
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "ui/SingleScreen.h"

namespace Pellmoor::Splashfin {

class ModalScreensController;

// The shared asset through which everything asks for screens, so that scene
// objects and settings assets need no reference to the screen switcher. It
// keeps the switcher of the last loaded main scene through a checked handle:
// the asset outlives every scene, so once that scene is gone the handle reads
// empty and requests go nowhere (as do requests made before a switcher has
// connected itself).
class GameMessagesManager : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(GameMessagesManager, Platform::ScriptableObject)
public:
    using ScreenType = SingleScreen::ScreenType;

    static void Reflect(Platform::TypeBuilder<GameMessagesManager>& t);

    void SetLobbyController(ModalScreensController* controller);
    ModalScreensController* GetLobbyController() const { return _screensController.get(); }
    void ShowSingleScreenByType(ScreenType type);
    void OnSingleScreenBackButtonClick();
    void ShowShop() { ShowSingleScreenByType(ScreenType::Shop); }
    void ShowSettings() { ShowSingleScreenByType(ScreenType::Settings); }
    void ShowGameLogo() { ShowSingleScreenByType(ScreenType::GameLogo); }
    void ShowUnitUpgradeUI() { ShowSingleScreenByType(ScreenType::UnitUpgrade); }
    void ShowPlayerUpgradesUI() { ShowSingleScreenByType(ScreenType::PlayerUpgrades); }
    void ShowUnitSkinsUI() { ShowSingleScreenByType(ScreenType::UnitSkins); }
    void ShowNewSkinUI() { ShowSingleScreenByType(ScreenType::NewSkin); }
    // The joystick starter of the lobby asks for it at the first input.
    void ShowGameplay() { ShowSingleScreenByType(ScreenType::Gameplay); }
    void ShowDailyTasks() { ShowSingleScreenByType(ScreenType::DailyTasks); }
    // The match display asks for it at the end of a match.
    void ShowLevelCompletedUI() { ShowSingleScreenByType(ScreenType::LevelCompleted); }

private:
    Platform::Ref<ModalScreensController> _screensController;
};

}  // namespace Pellmoor::Splashfin
