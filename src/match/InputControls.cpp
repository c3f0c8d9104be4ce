/*
 * Registers both axes as reflected fields; reading and writing them is inline in the header.
 */
#include "match/InputControls.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void InputControls::Reflect(TypeBuilder<InputControls>& t) {
    t.PELLMOOR_FIELD(inputX).PELLMOOR_FIELD(inputY);
}

}  // namespace Pellmoor::Splashfin
