#include "match/InputControls.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(InputControls)

void InputControls::Reflect(TypeBuilder<InputControls>& t) {
    t.Field("inputX", &InputControls::inputX).Field("inputY", &InputControls::inputY);
}

}  // namespace Pellmoor::Splashfin
