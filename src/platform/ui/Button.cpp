/*
 * Left clicks and calls from code both end in Press, which ignores an unusable button and starts
 * the punch before raising onClick.
 */
#include "platform/ui/Button.h"

namespace Pellmoor::Platform {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.PELLMOOR_FIELD(onClick).PELLMOOR_FIELD(punchScale).Method("Press", &Button::Press);
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    StartPunch(punchScale);
    onClick.Invoke();
}

}  // namespace Pellmoor::Platform
