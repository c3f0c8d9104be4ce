#include "match/InputReset.h"

#include "match/InputControls.h"
#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(InputReset)

void InputReset::Reflect(TypeBuilder<InputReset>& t) {
    t.Field("inputControls", &InputReset::inputControls).Method("ResetControls", &InputReset::ResetControls);
}

void InputReset::ResetControls() {
    if (inputControls) inputControls->SetAxis(0.0f, 0.0f);
}

}  // namespace Pellmoor::Splashfin
