#include "ui/ScaleButton.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ScaleButton::Reflect(TypeBuilder<ScaleButton>& t) {
    t.PELLMOOR_FIELD(normal).PELLMOOR_FIELD(pressed).Method("Enable", &ScaleButton::Enable);
}

void ScaleButton::ToggleState(ButtonState state) {
    _state = state;
    transform()->setLocalScale(state == ButtonState::Normal ? normal : pressed);
}

void ScaleButton::Enable(bool value) { ToggleState(value ? ButtonState::Normal : ButtonState::Disabled); }

void ScaleButton::OnPointerDown(PointerEventData&) {
    if (_state != ButtonState::Disabled) ToggleState(ButtonState::Pressed);
}

void ScaleButton::OnPointerUp(PointerEventData&) {
    if (_state != ButtonState::Disabled) ToggleState(ButtonState::Normal);
}

}  // namespace Pellmoor::Splashfin
