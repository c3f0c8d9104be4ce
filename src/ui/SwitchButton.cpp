#include "ui/SwitchButton.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SwitchButton)

void SwitchButton::Reflect(TypeBuilder<SwitchButton>& t) {
    t.Field("onObject", &SwitchButton::onObject)
        .Field("offObject", &SwitchButton::offObject)
        .Method("SetState", &SwitchButton::SetState);
}

void SwitchButton::SetState(bool on) {
    if (onObject) onObject->SetActive(on);
    if (offObject) offObject->SetActive(!on);
}

}  // namespace Pellmoor::Splashfin
