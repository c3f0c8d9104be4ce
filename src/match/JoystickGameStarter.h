#pragma once
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class GameMessagesManager;
class InputControls;

// Starts the match at the first joystick input in the lobby: it asks for
// the gameplay screen (whose showing starts the match) and switches itself
// off, so it fires once per scene.
class JoystickGameStarter : public Platform::Behaviour {
    PELLMOOR_OBJECT(JoystickGameStarter, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<JoystickGameStarter>& t);

    Platform::Ref<GameMessagesManager> messagesManager;
    Platform::Ref<InputControls> inputControls;

    void Update() override;
    void StartGame();

private:
    Platform::Vector2 _inputCheck{0, 0};
};

}  // namespace Pellmoor::Splashfin
