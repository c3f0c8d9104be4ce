/*
 * Shows a button state by switching on the object that matches it and switching off the others,
 * skipping empty references.
 */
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

void SpriteButton::ApplyLook(ButtonState state) {
    // Every object is set on each call, so the previous state does not matter.
    if (normal) normal->SetActive(state == ButtonState::Normal);
    if (pressed) pressed->SetActive(state == ButtonState::Pressed);
    if (disabled) disabled->SetActive(state == ButtonState::Disabled);
}

}  // namespace Pellmoor::Splashfin
