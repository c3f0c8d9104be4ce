/*
 * Copies the joystick's reading into the shared axes every frame, snapping each axis separately if
 * the joystick asks for it. The write is unconditional, so it replaces whatever another source put
 * there.
 */
#include "match/JoystickHandler.h"

#include "match/InputControls.h"
#include "platform/core/FieldTypes.h"
#include "platform/ui/Joystick.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void JoystickHandler::Reflect(TypeBuilder<JoystickHandler>& t) {
    t.PELLMOOR_FIELD(joystick)
        .PELLMOOR_FIELD(inputControls)
        .PELLMOOR_FIELD(resetOnAwake);
}

void JoystickHandler::Awake() {
    // The controls are a shared object that can still hold earlier values.
    if (resetOnAwake && inputControls) inputControls->SetAxis(0.0f, 0.0f);
}

void JoystickHandler::Update() {
    if (!joystick || !inputControls) return;
    const Vector2 raw = joystick->rawInput();
    const float x = joystick->snapX ? joystick->SnapFloat(raw.x, AxisOptions::Horizontal) : raw.x;
    const float y = joystick->snapY ? joystick->SnapFloat(raw.y, AxisOptions::Vertical) : raw.y;
    inputControls->SetAxis(x, y);
}

}  // namespace Pellmoor::Splashfin
