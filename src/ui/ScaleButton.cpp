/*
 * Shows a button's state through the scale of its own transform.
 */
#include "ui/ScaleButton.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ScaleButton::Reflect(TypeBuilder<ScaleButton>& t) {
    t.PELLMOOR_FIELD(normal).PELLMOOR_FIELD(pressed).Method("Enable", &ScaleButton::Enable);
}

void ScaleButton::ApplyLook(ButtonState state) {
    // Any state other than Normal, disabled included, gets the pressed scale.
    transform()->SetLocalScale(state == ButtonState::Normal ? normal : pressed);
}

}  // namespace Pellmoor::Splashfin
