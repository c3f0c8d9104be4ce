#include "ui/ScaleButton.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(ScaleButton)

void ScaleButton::Reflect(TypeBuilder<ScaleButton>& t) {
    t.Field("normal", &ScaleButton::normal).Field("pressed", &ScaleButton::pressed).Method("Enable", &ScaleButton::Enable);
}

void ScaleButton::ApplyLook(ButtonState state) {
    transform()->SetLocalScale(state == ButtonState::Normal ? normal : pressed);
}

}  // namespace Pellmoor::Splashfin
