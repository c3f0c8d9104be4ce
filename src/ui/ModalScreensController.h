#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/SingleScreen.h"

namespace Pellmoor::Splashfin {

class GameMessagesManager;
class PlayerData;
class TutorialController;

// The screen switcher of the main scene: shows a requested screen once the
// current one has finished hiding (so two screens are never up together)
// and keeps the history of shown screens for the back button.
//
// `screens` is searched in order. Screens below the switcher's own object
// that the list leaves out are appended when it starts (in hierarchy order),
// so a screen added to the scene's UI is found without editing the list.
class ModalScreensController : public Platform::Behaviour {
    PELLMOOR_OBJECT(ModalScreensController, Platform::Behaviour)
public:
    using ScreenType = SingleScreen::ScreenType;

    static void Reflect(Platform::TypeBuilder<ModalScreensController>& t);

    Platform::Ref<PlayerData> playerData;
    // Every screen of the scene, searched in order.
    std::vector<Platform::Ref<SingleScreen>> screens;
    ScreenType defaultScreen = ScreenType::Lobby;
    Platform::Ref<GameMessagesManager> messagesManager;
    Platform::Ref<TutorialController> tutorialController;  // may be empty
    ScreenType debugScreenToActivate = ScreenType::Count;
    // Development switch: erase all stored progress when the component starts.
    bool wipePlayer = false;

    // Wipes the store when asked, loads the profile, connects the messages
    // manager, initialises every screen and requests the default screen.
    void Start() override;
    // Serves the pending request once the current screen has finished hiding.
    void Update() override;

    // The current screen starts hiding and `type` is requested (a later
    // request replaces a pending one).
    void ShowScreen(ScreenType type);
    void OnButtonBackClick();
    ScreenType PopPreviousScreen();
    void EraseHistory() { _screensHistory.clear(); }
    void DebugShowScreen() { ShowScreen(debugScreenToActivate); }

    SingleScreen* GetCurrentScreen() const { return _currentScreen.get(); }
    // The pending request; Count when there is none.
    ScreenType GetScreenToShow() const { return _screenToShow; }
    const std::vector<ScreenType>& GetHistory() const { return _screensHistory; }

private:
    void AddUnlistedScreens();

    std::vector<ScreenType> _screensHistory;
    ScreenType _screenToShow = ScreenType::Count;
    Platform::Ref<SingleScreen> _currentScreen;
};

}  // namespace Pellmoor::Splashfin
