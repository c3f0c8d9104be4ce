#include "match/JoystickGameStarter.h"

#include "match/InputControls.h"
#include "platform/assets/FieldTypes.h"
#include "ui/GameMessagesManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(JoystickGameStarter)

void JoystickGameStarter::Reflect(TypeBuilder<JoystickGameStarter>& t) {
    t.Field("messagesManager", &JoystickGameStarter::messagesManager)
        .Field("inputControls", &JoystickGameStarter::inputControls)
        .Method("StartGame", &JoystickGameStarter::StartGame);
}

void JoystickGameStarter::Update() {
    if (!inputControls) return;
    _inputCheck = inputControls->GetInput();
    if (_inputCheck.x * _inputCheck.x + _inputCheck.y * _inputCheck.y > 0.0f) StartGame();
}

void JoystickGameStarter::StartGame() {
    if (messagesManager) messagesManager->ShowGameplay();
    SetEnabled(false);
}

}  // namespace Pellmoor::Splashfin
