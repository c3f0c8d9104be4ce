/*
 * Links a settings switch to the vibrator's enabled flag, which is read afresh for each redraw and
 * press, so no copy is kept here.
 */
#include "ui/TapticsUI.h"

#include "platform/core/FieldTypes.h"
#include "services/Vibrator.h"
#include "ui/SwitchButton.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TapticsUI::Reflect(TypeBuilder<TapticsUI>& t) {
    t.PELLMOOR_FIELD(switchButton)
        .Method("InitButton", &TapticsUI::InitButton)
        .Method("OnButtonClick", &TapticsUI::OnButtonClick);
}

void TapticsUI::InitButton() {
    if (switchButton) switchButton->SetState(Vibrator::IsEnabled());
}

void TapticsUI::OnButtonClick() {
    const bool turnOn = !Vibrator::IsEnabled();
    // Enabled before the sample pulse below is requested, so the pulse comes with vibration
    // already on.
    Vibrator::Enable(turnOn);
    InitButton();
    if (turnOn) Vibrator::Vibrate(Vibrator::VibrationType::UnitUpgrade);
}

}  // namespace Pellmoor::Splashfin
