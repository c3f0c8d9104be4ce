/*
 * Moves a button between its states and has the subclass redraw it after each move.
 */
#include "ui/ButtonStateMachine.h"

namespace Pellmoor::Splashfin {

void ButtonStateMachine::ToggleState(ButtonState state) {
    // Stored first, so GetState() already returns the new state inside ApplyLook().
    _state = state;
    ApplyLook(state);
}

void ButtonStateMachine::Enable(bool value) { ToggleState(value ? ButtonState::Normal : ButtonState::Disabled); }

void ButtonStateMachine::OnPointerDown(Platform::PointerEventData&) {
    if (_state != ButtonState::Disabled) ToggleState(ButtonState::Pressed);
}

void ButtonStateMachine::OnPointerUp(Platform::PointerEventData&) {
    // A button disabled during a press stays disabled when the pointer is released.
    if (_state != ButtonState::Disabled) ToggleState(ButtonState::Normal);
}

}  // namespace Pellmoor::Splashfin
