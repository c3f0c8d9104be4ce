#pragma once
#include "platform/scene/Ref.h"
#include "ui/SingleScreen.h"

namespace Pellmoor::Platform {
class GameObject;
class Joystick;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DMGameController;
class DeathMatchUIController;
class GameMessagesManager;

// The gameplay screen. Showing it starts the match; at the end the match
// driver hides its joystick and, after its delay, asks for the results
// screen through it. The agents' markers and counters come with the match
// display.
class DeathMatchUI : public SingleScreen {
    PELLMOOR_OBJECT(DeathMatchUI, SingleScreen)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchUI>& t);

    Platform::Ref<Platform::Joystick> userInputUI;  // hidden when the level ends
    Platform::Ref<DeathMatchUIController> controller;
    Platform::Ref<Platform::GameObject> timeOutPopoup;
    Platform::Ref<GameMessagesManager> gameMessagesManager;
    Platform::Ref<DMGameController> gameController;

    ScreenType GetScreenType() const override { return ScreenType::Gameplay; }
    // Shown, then the match starts.
    void Show() override;
    // The joystick widget is switched off (playerWin is not used).
    void OnLevelEnd(bool playerWin);
    // The time-out pop-up.
    void OnGameTimerEnd();
    void ShowLevelCompletedUI();
};

}  // namespace Pellmoor::Splashfin
