/*
 * Turns a value into the width of a fill image; SetValue and OnEnable both end in UpdateGraphics.
 */
#include "ui/SimpleSlider.h"

#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SimpleSlider::Reflect(TypeBuilder<SimpleSlider>& t) {
    t.PELLMOOR_FIELD(fill)
        .PELLMOOR_FIELD(value)
        .PELLMOOR_FIELD(maxWidth)
        .Method("SetValue", &SimpleSlider::SetValue);
}

void SimpleSlider::SetValue(float v) {
    value = v;
    UpdateGraphics();
}

void SimpleSlider::UpdateGraphics() {
    Image* image = fill.get();
    if (!image) return;
    RectTransform* rect = image->rectTransform();
    if (!rect) return;
    // Only the drawn share is limited, while the field keeps the raw number: 1.5 is stored as 1.5
    // but drawn at full maxWidth. NaN is tested separately because clamping by comparison can let
    // it through.
    const float shown = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, maxWidth * shown);
}

}  // namespace Pellmoor::Splashfin
