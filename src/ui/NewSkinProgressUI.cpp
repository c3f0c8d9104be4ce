/*
 * Sets the label and bar to the old percentage, then lets the label count to the new one while its
 * value callbacks move the bar. The label drives the animation, so without it nothing is updated.
 */
#include "ui/NewSkinProgressUI.h"

#include "platform/core/FieldTypes.h"
#include "services/LocalizationManager.h"
#include "ui/SimpleSlider.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void NewSkinProgressUI::Reflect(TypeBuilder<NewSkinProgressUI>& t) {
    t.PELLMOOR_FIELD(valueLabel).PELLMOOR_FIELD(valueSlider);
}

void NewSkinProgressUI::SetNewSkinValue(int oldPercent, int newPercent) {
    if (!valueLabel) return;
    valueLabel->SetFormatString(LocalizationManager::GetText("new_skin_percent"));
    valueLabel->SetValue(static_cast<float>(oldPercent), false);
    // The listener is attached only below, so the bar's starting position is set by hand; 45
    // percent becomes 0.45.
    if (valueSlider) valueSlider->SetValue(static_cast<float>(oldPercent) * 0.01f);
    valueLabel->SetListener(this);
    valueLabel->SetValue(static_cast<float>(newPercent), valueLabel->smoothTime > 0);
}

void NewSkinProgressUI::OnValueChanged(float value) {
    if (valueSlider) valueSlider->SetValue(value * 0.01f);
}

}  // namespace Pellmoor::Splashfin
