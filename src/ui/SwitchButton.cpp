/*
 * Shows one of two objects for an on/off value; the value is not kept here, so callers pass the
 * full state each time.
 */
#include "ui/SwitchButton.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SwitchButton::Reflect(TypeBuilder<SwitchButton>& t) {
    t.PELLMOOR_FIELD(onObject)
        .PELLMOOR_FIELD(offObject)
        .Method("SetState", &SwitchButton::SetState);
}

void SwitchButton::SetState(bool on) {
    if (onObject) onObject->SetActive(on);
    if (offObject) offObject->SetActive(!on);
}

}  // namespace Pellmoor::Splashfin
