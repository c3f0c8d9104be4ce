#pragma once
#include "ui/SingleScreen.h"

namespace Pellmoor::Splashfin {

// The settings screen: the sound, vibration and battery-saving switches
// (each reads the stored setting whenever it is shown) and the rate button.
class SettingsUI : public SingleScreen {
    PELLMOOR_OBJECT(SettingsUI, SingleScreen)
public:
    static void Reflect(Platform::TypeBuilder<SettingsUI>& t);

    ScreenType GetScreenType() const override { return ScreenType::Settings; }
    void Init() override { SingleScreen::Init(); }
    void Show() override { SingleScreen::Show(); }

    // Opens the game's store page (the text of "game_url") in the browser;
    // only an https address is ever opened. Returns whether it opened.
    bool OpenRatePage();
    // Bound to the rate button.
    void OnRateButtonClick() { OpenRatePage(); }

    static constexpr const char* GAME_URL_KEY = "game_url";
};

}  // namespace Pellmoor::Splashfin
