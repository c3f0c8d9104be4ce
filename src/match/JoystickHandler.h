#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Joystick;
}

namespace Pellmoor::Splashfin {

class InputControls;

// Copies the on-screen joystick's two axes into the player's InputControls
// every frame (each axis through the widget's own snapping when the widget
// snaps that axis).
class JoystickHandler : public Platform::Behaviour {
    PELLMOOR_OBJECT(JoystickHandler, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<JoystickHandler>& t);

    Platform::Ref<Platform::Joystick> joystick;
    Platform::Ref<InputControls> inputControls;
    // Zero the axes when the component wakes.
    bool resetOnAwake = true;

    void Awake() override;
    void Update() override;
};

}  // namespace Pellmoor::Splashfin
