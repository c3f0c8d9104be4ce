/*
 * Runs screen changes as a request served later: ShowScreen starts hiding the current screen and
 * records the wanted type, and Update makes the switch. _screenToShow holds the request, with
 * Count meaning none, and history grows only when a screen is really shown. A request replaced
 * while waiting therefore never enters the back history.
 */
#include "ui/ModalScreensController.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/PlayerData.h"
#include "services/AnalyticsManager.h"
#include "ui/GameMessagesManager.h"
#include "ui/TutorialController.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ModalScreensController::Reflect(TypeBuilder<ModalScreensController>& t) {
    t.PELLMOOR_FIELD(playerData).Required()
        .PELLMOOR_FIELD(screens)
        .PELLMOOR_FIELD(defaultScreen)
        .PELLMOOR_FIELD(messagesManager).Required()
        .PELLMOOR_FIELD(tutorialController).Required()
        .PELLMOOR_FIELD(debugScreenToActivate)
        .PELLMOOR_FIELD(wipePlayer)
        .Method("OnButtonBackClick", &ModalScreensController::OnButtonBackClick)
        .Method("EraseHistory", &ModalScreensController::EraseHistory)
        .Method("DebugShowScreen", &ModalScreensController::DebugShowScreen);
}

void ModalScreensController::Start() {
    // The wipe must precede LoadData, or the profile would be filled from the progress about to be
    // erased.
    if (wipePlayer) {
        KeyValueStore::Current().DeleteAll();
        KeyValueStore::Current().Save();
    }
    if (playerData) playerData->LoadData();
    if (messagesManager) messagesManager->SetLobbyController(this);
    _screensHistory.clear();
    // Unlisted screens join before the loop, so they are initialised like the listed ones.
    AddUnlistedScreens();
    for (const Ref<SingleScreen>& screen : screens)
        if (screen) screen->Init();
    ShowScreen(defaultScreen);
    AnalyticsManager::OnMainMenuShow();
}

void ModalScreensController::AddUnlistedScreens() {
    for (SingleScreen* screen : gameObject()->GetComponentsInChildren<SingleScreen>(true)) {
        bool listed = false;
        for (const Ref<SingleScreen>& s : screens) listed = listed || s.get() == screen;
        // Appending keeps the listed screens ahead, so they win when two screens report the same
        // type.
        if (!listed) screens.emplace_back(screen);
    }
}

void ModalScreensController::ShowScreen(ScreenType type) {
    if (_currentScreen) _currentScreen->StartHide();
    _screenToShow = type;
}

void ModalScreensController::Update() {
    if (_screenToShow == ScreenType::Count) return;
    if (_currentScreen && _currentScreen->HideDelayIsActive()) return;
    _currentScreen.reset();
    SingleScreen* next = nullptr;
    for (const Ref<SingleScreen>& screen : screens) {
        if (screen && screen->GetScreenType() == _screenToShow) {
            next = screen.get();
            break;
        }
    }
    if (!next) return;  // searched again next frame
    const ScreenType shown = _screenToShow;
    // The request is cleared and the new screen made current before Show runs, so a ShowScreen
    // call made inside Show stays pending and hides the right screen.
    _screenToShow = ScreenType::Count;
    _currentScreen = Ref<SingleScreen>(next);
    _screensHistory.push_back(shown);
    next->Show();
    if (shown == ScreenType::Gameplay && tutorialController) tutorialController->OnGameStart();
}

ModalScreensController::ScreenType ModalScreensController::PopPreviousScreen() {
    if (_screensHistory.empty()) return defaultScreen;
    const ScreenType last = _screensHistory.back();
    _screensHistory.pop_back();
    return last;
}

void ModalScreensController::OnButtonBackClick() {
    // The newest entry is the screen being left, so it is discarded and the one before it
    // requested. From Lobby, NewSkin this drops NewSkin and returns Lobby, which Update records
    // again once shown; with a single entry the second pop yields defaultScreen.
    PopPreviousScreen();
    ShowScreen(PopPreviousScreen());
}

}  // namespace Pellmoor::Splashfin
