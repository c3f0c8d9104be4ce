#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/SingleScreen.h"

namespace Pellmoor::Splashfin {

class GameMessagesManager;
class PlayerData;

// The screen switcher of the main scene: shows a requested screen once the
// current one has finished hiding (so two screens are never up together)
// and keeps the history of shown screens for the back button.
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
    ScreenType debugScreenToActivate = ScreenType::Count;
    // Development switch: erase all stored progress when the component starts.
    bool wipePlayer = false;

    void Start() override;
    // Serves the pending request.
    void Update() override;

    // The current screen starts hiding and `type` is requested (a later
    // request replaces a pending one).
    void ShowScreen(ScreenType type);
    void OnButtonBackClick();
    ScreenType PopPreviousScreen();
    void EraseHistory() { _screensHistory.clear(); }
    void DebugShowScreen() { ShowScreen(debugScreenToActivate); }

    SingleScreen* GetCurrentScreen() const { return _currentScreen.get(); }
    const std::vector<ScreenType>& GetHistory() const { return _screensHistory; }

private:
    std::vector<ScreenType> _screensHistory;
    ScreenType _screenToShow = ScreenType::Count;
    Platform::Ref<SingleScreen> _currentScreen;
};

}  // namespace Pellmoor::Splashfin
