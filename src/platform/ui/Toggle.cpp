/*
 * Keeps a switch's value, its graphic and its listeners in step, from the first frame through
 * clicks and calls from code.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace Pellmoor::Platform {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.PELLMOOR_FIELD(isOn)
        .PELLMOOR_FIELD(graphic)
        .PELLMOOR_FIELD(onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool value) {
    // Setting the current value again raises no event, so a listener that writes the same value
    // back can't loop.
    if (value == isOn) return;
    isOn = value;
    ShowGraphic();
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

}  // namespace Pellmoor::Platform
