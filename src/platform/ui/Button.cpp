#include "platform/ui/Button.h"

namespace Pellmoor::Platform {

PELLMOOR_OBJECT_IMPL(Button)

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick).Field("punchScale", &Button::punchScale).Method("Press", &Button::Press);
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
