/*
 * Polls the shared axes every frame and opens gameplay on the first non-zero reading.
 */
#include "match/JoystickGameStarter.h"

#include "match/InputControls.h"
#include "platform/core/FieldTypes.h"
#include "ui/GameMessagesManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void JoystickGameStarter::Reflect(TypeBuilder<JoystickGameStarter>& t) {
    t.PELLMOOR_FIELD(messagesManager)
        .PELLMOOR_FIELD(inputControls)
        .Method("StartGame", &JoystickGameStarter::StartGame);
}

void JoystickGameStarter::Update() {
    if (!inputControls) return;
    _inputCheck = inputControls->GetInput();
    // Squaring removes the sign, so a push in either direction counts, with no dead zone applied
    // here.
    if (_inputCheck.x * _inputCheck.x + _inputCheck.y * _inputCheck.y > 0.0f) StartGame();
}

void JoystickGameStarter::StartGame() {
    if (messagesManager) messagesManager->ShowGameplay();
    // Stops Update, so a stick still held does not request gameplay again.
    SetEnabled(false);
}

}  // namespace Pellmoor::Splashfin
