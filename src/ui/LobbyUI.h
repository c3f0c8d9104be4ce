#pragma once
#include "platform/scene/Ref.h"
#include "ui/SingleScreen.h"

namespace Pellmoor::Platform {
class GameObject;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::TaskSystem {
class TaskManager;
}

namespace Pellmoor::Splashfin {

class AdsManager;
class ButtonNotificationMark;
class DMGameController;
class LevelsProgressUI;
class PlayerDataUI;
class PlayerUprgadesUI;

// The lobby: the default screen of the main scene, shown over the arena
// before every match (the match starts when the joystick is first moved).
// On the first level it shows only the tutorial menu; later the main menu
// with the coin counter, the level strip, the player's name and the entries
// to the other screens (wired in content through GameMessagesManager).
class LobbyUI : public SingleScreen {
    PELLMOOR_OBJECT(LobbyUI, SingleScreen)
public:
    static void Reflect(Platform::TypeBuilder<LobbyUI>& t);

    Platform::Ref<PlayerDataUI> playerDataUI;
    Platform::Ref<Platform::GameObject> mainMenuParent;
    Platform::Ref<Platform::GameObject> tutorialMenuParent;
    Platform::Ref<AdsManager> adsManager;
    Platform::Ref<DMGameController> gameController;
    Platform::Ref<Platform::GameObject> rewardedVideoButton;  // may be empty
    Platform::Ref<Platform::GameObject> boostedLabel;         // may be empty
    Platform::Ref<LevelsProgressUI> levelsProgressUI;
    // The upgrade buttons of the main menu (refreshed each time it shows).
    Platform::Ref<PlayerUprgadesUI> playerUpgradesUI;
    // Shows the player's name (escaped: it is typed text). May be empty.
    Platform::Ref<Platform::Text> playerNameLabel;
    // Daily tasks: refreshed whenever the lobby shows, once unlocked; their
    // button shows from then on, marked while a reward waits (both may be
    // empty).
    Platform::Ref<TaskSystem::TaskManager> taskManager;
    Platform::Ref<Platform::GameObject> dailyTasksButton;
    Platform::Ref<ButtonNotificationMark> dailyTasksMark;

    ScreenType GetScreenType() const override { return ScreenType::Lobby; }
    // The level strip is filled, then the screen is hidden as every screen.
    void Init() override;
    void Show() override;
    // The daily-tasks button and its mark, from the task manager's state.
    void UpdateDailyTasksButton();

    // Offers the start boost for a rewarded advert, when one is available.
    void OnRewardedButtonClick();
    // The advert's outcome: on success the match starts boosted.
    void RewardedAdsDidFinish(bool result);
};

}  // namespace Pellmoor::Splashfin
