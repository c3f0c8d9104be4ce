/*
 * Turns pointer positions and steps into a value from 0 to 1 and stretches the fill to match. Each
 * path ends in SetValueWithoutNotify, which clamps and redraws; SetValue adds the event, and Start
 * uses the silent form so that loading raises none.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Pellmoor::Platform {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.PELLMOOR_FIELD(value)
        .PELLMOOR_FIELD(step)
        .PELLMOOR_FIELD(fillRect)
        .PELLMOOR_FIELD(onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::Start() {
    SetValueWithoutNotify(value);
}

void Slider::SetValueWithoutNotify(float v) {
    if (!std::isfinite(v)) return;
    value = Mathf::Clamp01(v);
    ShowValue();
}

void Slider::SetValue(float v) {
    if (!std::isfinite(v)) return;
    const float before = value;
    SetValueWithoutNotify(v);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::Step(int direction) {
    // A zero, negative or non-finite step falls back to 0.1, which also keeps the division below
    // valid. With step 0.1, a step right from 0.37 rounds 4.7 to 5 and gives 0.5.
    const float s = std::isfinite(step) && step > 0 ? step : 0.1f;
    // Steps land on multiples of the step, so a value set by dragging snaps.
    SetValue(std::round(value / s + static_cast<float>(direction)) * s);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsInteractable()) SetFromScreen(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) SetFromScreen(data.position);
}

void Slider::SetFromScreen(Vector2 screenPoint) {
    RectTransform* rect = AsRect(transform());
    Vector2 local;
    if (!rect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return;
    const Rect r = rect->rect();
    if (r.width <= 0) return;
    // r.x is the left edge in local space: with r.x -100 and width 200, local.x 50 gives 0.75.
    SetValue((local.x - r.x) / r.width);
}

void Slider::ShowValue() {
    if (RectTransform* fill = fillRect.get()) {
        fill->SetAnchorMin({0, fill->anchorMin().y});
        fill->SetAnchorMax({value, fill->anchorMax().y});
    }
}

}  // namespace Pellmoor::Platform
