#include "ui/SpriteButton.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SpriteButton)

void SpriteButton::Reflect(TypeBuilder<SpriteButton>& t) {
    t.Field("normal", &SpriteButton::normal)
        .Field("pressed", &SpriteButton::pressed)
        .Field("disabled", &SpriteButton::disabled)
        .Method("Enable", &SpriteButton::Enable);
}

void SpriteButton::ApplyLook(ButtonState state) {
    if (normal) normal->SetActive(state == ButtonState::Normal);
    if (pressed) pressed->SetActive(state == ButtonState::Pressed);
    if (disabled) disabled->SetActive(state == ButtonState::Disabled);
}

}  // namespace Pellmoor::Splashfin
