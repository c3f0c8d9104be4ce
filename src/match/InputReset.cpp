/*
 * Sets both axes of the shared controls to zero, and registers that action by name; without
 * controls it does nothing.
 */
#include "match/InputReset.h"

#include "match/InputControls.h"
#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void InputReset::Reflect(TypeBuilder<InputReset>& t) {
    t.PELLMOOR_FIELD(inputControls).Method("ResetControls", &InputReset::ResetControls);
}

void InputReset::ResetControls() {
    if (inputControls) inputControls->SetAxis(0.0f, 0.0f);
}

}  // namespace Pellmoor::Splashfin
