#pragma once
#include <vector>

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

class CoinsEffect;
class DeathMatchGameStatistics;
class GameBalance;
class LeaderboardAnimator;
class LeaderboardPlaceDelta;
class NewObstacleUI;
class NewObstaclesManager;
class PlayerDataUI;
class RateUsManager;
class RandomObjectsAnimator;
class SceneChanger;
class SceneFaderUI;
class TimerBehaviour;

// The results screen shown after every match. Showing it settles the match
// for the profile (lifetime toys, win or loss, leaderboard place) and opens
// the win panel (title, reward, moving leaderboard, next button) or the lose
// panel (reward; the place, knock-outs and power reached; restart button).
// Either button claims the reward: the coins
// are added, and after claimRewardTime the scene is left, which loads a
// fresh main scene for the next match.
//
// The settlement runs once for the screen's scene (one match per main
// scene): showing the screen again only shows it. The claim runs once too:
// further taps, and taps while the screen hides, are ignored.
class DeathMatchCompletedUI : public SingleScreen {
    PELLMOOR_OBJECT(DeathMatchCompletedUI, SingleScreen)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchCompletedUI>& t);

    // Index 0: the win panel's, index 1: the lose panel's.
    std::vector<Platform::Ref<PlayerDataUI>> playerDataUIs;
    Platform::Ref<DeathMatchGameStatistics> matchStatistics;
    Platform::Ref<Platform::GameObject> levelCompletedUI;
    Platform::Ref<Platform::Text> completedTitle;
    std::vector<Platform::Ref<Platform::Text>> coinsRewardLabels;
    Platform::Ref<Platform::GameObject> levelFailedUI;
    // The lose panel's account of the match: the place, the knock-outs and
    // the power reached (each may be empty).
    Platform::Ref<Platform::Text> losePlaceLabel;
    Platform::Ref<Platform::Text> loseKillsLabel;
    Platform::Ref<Platform::Text> losePowerLabel;
    float claimRewardTime = 2.0f;
    // Coins fly from the reward label to the counter on the claim (may be empty).
    Platform::Ref<CoinsEffect> coinsEffect;
    // Leaves the scene when the claim delay is over: covers the screen,
    // asks for an interstitial and loads the main scene afresh.
    Platform::Ref<SceneFaderUI> sceneFaderUI;
    // Used when there is no fader: loads the main scene at once.
    Platform::Ref<SceneChanger> sceneChanger;
    Platform::Ref<RandomObjectsAnimator> nextButtonAnimator;
    Platform::Ref<TimerBehaviour> timer;
    Platform::Ref<LeaderboardPlaceDelta> leaderboardDelta;
    Platform::Ref<LeaderboardAnimator> leaderboardAnimator;
    // After a win that leads to a level with a new obstacle, the dialog
    // presenting it comes before the fader (both may be empty).
    Platform::Ref<NewObstaclesManager> newObstaclesManager;
    Platform::Ref<NewObstacleUI> newObstacleDialog;
    // The match's daily-task events go here, and are stored at once, so the
    // progress survives whatever happens after the match (may be empty).
    Platform::Ref<TaskSystem::TaskManager> taskManager;
    // Offered the rate-us prompt once the match is settled (may be empty).
    Platform::Ref<RateUsManager> rateUsManager;
    // The level table: the coins a level pays per point of final power
    // (empty: one coin per point).
    Platform::Ref<GameBalance> gameBalance;

    ScreenType GetScreenType() const override { return ScreenType::LevelCompleted; }
    // Settles the match (the first time only), then shows the screen.
    void Show() override;
    // Keyboard and game controller: Return, Space or the A button press the
    // next button once the screen has settled.
    void Update() override;
    void StartHide() override { SingleScreen::StartHide(); }

    void InitData();
    void ShowWin();
    void ShowLose();
    // The claim of the next and restart buttons (the code path the
    // automatic player drives as well).
    void OnNextLevelClick();
    void OnRestartLevelClick() { OnNextLevelClick(); }

    // The match has been settled by this screen.
    bool IsSettled() const { return _settled; }
    // The reward has been claimed (the scene change follows).
    bool IsClaimed() const { return _claimed; }
    // Shown, settled, not hiding and not yet claimed: a tap on next claims.
    bool IsReadyToClaim() const;
    // The scene change has been started.
    bool HasLeft() const { return _left; }

    int GetRewardCoins() const { return _rewardCoins; }
    int GetPlayerPlace() const { return _playerPlace; }
    int GetPlayerKills() const { return _playerKills; }
    int GetLeaderboardPlace() const { return _leaderboardPlace; }
    int GetLeaderboardPlaceDelta() const { return _leaderboardPlaceDelta; }
    int GetCurrentScreenIndex() const { return _currentScreenIndex; }
    bool IsWin() const { return _win; }

    static constexpr const char* kRewardFormat = "+{0}  <sprite name=\"coin\">";

private:
    void AfterClaim();
    void FlyRewardCoins();
    void LeaveScene();

    int _rewardCoins = 0;
    int _playerPower = 0;
    int _playerPlace = 0;
    int _playerKills = 0;
    int _leaderboardPlace = 0;
    int _leaderboardPlaceDelta = 0;
    int _currentScreenIndex = 0;
    bool _win = false;
    bool _settled = false;
    bool _claimed = false;
    bool _left = false;
};

}  // namespace Pellmoor::Splashfin
