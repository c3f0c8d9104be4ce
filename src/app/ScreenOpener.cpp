/*
 * Polls after each frame until the lobby is the current screen with nothing pending, then requests
 * the chosen screen a single time.
 */
#include "app/ScreenOpener.h"

#include "platform/assets/Assets.h"
#include "ui/GameMessagesManager.h"
#include "ui/ModalScreensController.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ScreenOpener::AfterFrame() {
    if (_done) return;
    auto* messages = Assets::Load<GameMessagesManager>("GameMessagesManager");
    ModalScreensController* screens = messages ? messages->GetLobbyController() : nullptr;
    if (!screens) return;
    SingleScreen* current = screens->GetCurrentScreen();
    if (!current || current->GetScreenType() != SingleScreen::ScreenType::Lobby) return;
    if (screens->GetScreenToShow() != SingleScreen::ScreenType::Count) return;
    // Set even when the lobby itself was asked for, so Done() turns true without a needless
    // request.
    _done = true;
    if (_screen != SingleScreen::ScreenType::Lobby) screens->ShowScreen(_screen);
}

}  // namespace Pellmoor::Splashfin
