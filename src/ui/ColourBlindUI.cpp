/*
 * Keeps the switch button in step with the ColourBlindMode setting: a press flips the setting,
 * then InitButton reads it back, so the button shows what the service reports and holds no state
 * of its own.
 */
#include "ui/ColourBlindUI.h"

#include "platform/core/FieldTypes.h"
#include "services/ColourBlindMode.h"
#include "ui/SwitchButton.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ColourBlindUI::Reflect(TypeBuilder<ColourBlindUI>& t) {
    t.PELLMOOR_FIELD(switchButton)
        .Method("InitButton", &ColourBlindUI::InitButton)
        .Method("OnButtonClick", &ColourBlindUI::OnButtonClick);
}

void ColourBlindUI::InitButton() {
    if (switchButton) switchButton->SetState(ColourBlindMode::IsEnabled());
}

void ColourBlindUI::OnButtonClick() {
    ColourBlindMode::Enable(!ColourBlindMode::IsEnabled());
    InitButton();
}

}  // namespace Pellmoor::Splashfin
