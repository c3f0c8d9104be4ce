/*
 * Gives the settings screen its rate button, which opens the address stored as a localized text,
 * so the page can differ by language.
 */
#include "ui/SettingsUI.h"

#include "platform/core/FieldTypes.h"
#include "platform/device/UrlOpener.h"
#include "services/LocalizationManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SettingsUI::Reflect(TypeBuilder<SettingsUI>& t) { t.Method("OnRateButtonClick", &SettingsUI::OnRateButtonClick); }

bool SettingsUI::OpenRatePage() { return UrlOpener::Open(LocalizationManager::GetText(GAME_URL_KEY)); }

}  // namespace Pellmoor::Splashfin
