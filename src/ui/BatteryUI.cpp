/*
 * Keeps a switch button in step with the battery-saving mode of a frame-rate component. The mode
 * is read from that component each time the button is refreshed, so no copy of it is held here.
 */
#include "ui/BatteryUI.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "services/TargetFrameRate.h"
#include "ui/SwitchButton.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void BatteryUI::Reflect(TypeBuilder<BatteryUI>& t) {
    t.PELLMOOR_FIELD(targetFrameRate)
        .PELLMOOR_FIELD(switchButton)
        .Method("InitButton", &BatteryUI::InitButton)
        .Method("OnButtonClick", &BatteryUI::OnButtonClick);
}

void BatteryUI::InitButton() {
    if (switchButton && targetFrameRate) switchButton->SetState(targetFrameRate->IsBatterySavingMode());
}

void BatteryUI::OnButtonClick() {
    if (!targetFrameRate) {
        Log::Error("BatteryUI: no frame-rate component; the battery switch does nothing");
        return;
    }
    targetFrameRate->ChangeMode();
    // Must follow ChangeMode(), since the button takes its state from the new cap.
    InitButton();
}

}  // namespace Pellmoor::Splashfin
