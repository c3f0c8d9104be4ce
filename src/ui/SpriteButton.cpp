#include "ui/SpriteButton.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SpriteButton::Reflect(TypeBuilder<SpriteButton>& t) {
    t.PELLMOOR_FIELD(normal)
        .PELLMOOR_FIELD(pressed)
        .PELLMOOR_FIELD(disabled)
        .Method("Enable", &SpriteButton::Enable);
}

void SpriteButton::ToggleState(ButtonState state) {
    _state = state;
    if (normal) normal->SetActive(state == ButtonState::Normal);
    if (pressed) pressed->SetActive(state == ButtonState::Pressed);
    if (disabled) disabled->SetActive(state == ButtonState::Disabled);
}

void SpriteButton::Enable(bool value) { ToggleState(value ? ButtonState::Normal : ButtonState::Disabled); }

void SpriteButton::OnPointerDown(PointerEventData&) {
    if (_state != ButtonState::Disabled) ToggleState(ButtonState::Pressed);
}

void SpriteButton::OnPointerUp(PointerEventData&) {
    if (_state != ButtonState::Disabled) ToggleState(ButtonState::Normal);
}

}  // namespace Pellmoor::Splashfin
