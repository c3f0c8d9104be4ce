/*
 * Settles a finished match once, shows its result and pays the reward when the player claims it.
 * Show runs InitData, which reads the player's statistics row, fixes the reward and hands over to
 * ShowWin or ShowLose. A click or key press then goes through OnNextLevelClick, an optional delay,
 * AfterClaim and LeaveScene. The flags _settled, _claimed and _left guard these three stages; they
 * are never reset here, so a repeated call finds its stage already taken.
 */
#include "ui/DeathMatchCompletedUI.h"

#include <algorithm>
#include <string>

#include "core/TimerBehaviour.h"
#include "match/DeathMatchGameStatistics.h"
#include "match/GameBalance.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/text/Formatter.h"
#include "platform/ui/Text.h"
#include "progress/PlayerData.h"
#include "progress/RateUsManager.h"
#include "progress/TaskManager.h"
#include "services/AnalyticsManager.h"
#include "services/LocalizationManager.h"
#include "services/SceneChanger.h"
#include "ui/CoinsEffect.h"
#include "ui/LeaderboardAnimator.h"
#include "ui/LeaderboardPlaceDelta.h"
#include "ui/NewObstacleUI.h"
#include "ui/NewObstaclesManager.h"
#include "ui/PlayerDataUI.h"
#include "ui/SceneFaderUI.h"
#include "world/RandomObjectsAnimator.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchCompletedUI::Reflect(TypeBuilder<DeathMatchCompletedUI>& t) {
    t.PELLMOOR_FIELD(playerDataUIs)
        .PELLMOOR_FIELD(matchStatistics)
        .PELLMOOR_FIELD(levelCompletedUI)
        .PELLMOOR_FIELD(completedTitle)
        .PELLMOOR_FIELD(coinsRewardLabels)
        .PELLMOOR_FIELD(levelFailedUI)
        .PELLMOOR_FIELD(losePlaceLabel)
        .PELLMOOR_FIELD(loseKillsLabel)
        .PELLMOOR_FIELD(losePowerLabel)
        .PELLMOOR_FIELD(claimRewardTime)
        .PELLMOOR_FIELD(coinsEffect)
        .PELLMOOR_FIELD(sceneFaderUI)
        .PELLMOOR_FIELD(sceneChanger)
        .PELLMOOR_FIELD(nextButtonAnimator)
        .PELLMOOR_FIELD(timer)
        .PELLMOOR_FIELD(leaderboardDelta)
        .PELLMOOR_FIELD(leaderboardAnimator)
        .PELLMOOR_FIELD(newObstaclesManager)
        .PELLMOOR_FIELD(newObstacleDialog)
        .PELLMOOR_FIELD(taskManager)
        .PELLMOOR_FIELD(rateUsManager)
        .PELLMOOR_FIELD(gameBalance)
        .Method("OnNextLevelClick", &DeathMatchCompletedUI::OnNextLevelClick)
        .Method("OnRestartLevelClick", &DeathMatchCompletedUI::OnRestartLevelClick);
}

void DeathMatchCompletedUI::Show() {
    // Shown again in the same match (a second request, back and forth):
    // the panels stay as they are and nothing is settled twice.
    if (!_settled) InitData();
    // Activation comes after the settlement, so the labels and panels are already filled in when
    // the object becomes active.
    gameObject()->SetActive(true);
}

void DeathMatchCompletedUI::InitData() {
    // InitData is public, so it carries its own guard besides the one in Show. The flag is raised
    // before any work, so even a call made during the settlement returns here.
    if (_settled) return;
    _settled = true;

    _playerPlace = 0;
    _playerPower = 0;
    if (matchStatistics) {
        const auto& stats = matchStatistics->GetBattleStats();
        // The player's row is the one under id 0.
        auto it = stats.find(0);
        if (it != stats.end()) {
            _playerPlace = it->second.place;
            _playerKills = it->second.kills;
            _playerPower = it->second.power;
        } else {
            Log::Error("DeathMatchCompletedUI: the match statistics have no row for the player");
        }
    } else {
        Log::Error("DeathMatchCompletedUI: no match statistics; the match is settled with no reward");
    }
    // Clamped before the power reaches the reward, the orb total and the lose panel, so none of
    // them gets a negative number.
    if (_playerPower < 0) _playerPower = 0;
    PlayerData* data = playerData.get();
    // The level just played: the win below raises the number only after this.
    _rewardCoins = gameBalance ? gameBalance->GetCoinsReward(data ? data->CurrentWin : 1, _playerPower) : _playerPower;

    const std::string reward = Formatter::Format(kRewardFormat, _rewardCoins);
    // Both panels' labels get the same text, since win or loss is only decided further down.
    for (const Ref<Text>& label : coinsRewardLabels)
        if (label) label->text = reward;
    // The counters are refreshed before the reward is added; the coins wait for the claim in
    // OnNextLevelClick.
    for (const Ref<PlayerDataUI>& counter : playerDataUIs)
        if (counter) counter->ShowCurrencies(false);

    if (!data) Log::Error("DeathMatchCompletedUI: no profile; the match result is not stored");
    if (data) data->AddOrbsCollected(_playerPower);
    TaskSystem::TaskManager* tasks = taskManager.get();
    using TaskActionType = TaskSystem::Task::TaskActionType;
    // Reported before the branch because a played game counts whether it was won or lost.
    if (tasks) tasks->OnTaskEvent(TaskActionType::PlayGames, 1);

    // First place wins, second place or lower loses. On a win the order matters: ShowWin needs the
    // profile as it was during the match, so OnWin follows it.
    if (_playerPlace < 2) {
        ShowWin();
        AnalyticsManager::OnLevelComplete("win");
        if (data) data->OnWin();
        // The index selects this panel's entry in coinsRewardLabels and playerDataUIs, which
        // FlyRewardCoins looks up later: 0 for the win panel, 1 for the lose panel.
        _currentScreenIndex = 0;
        _win = true;
        if (tasks) {
            tasks->OnTaskEvent(TaskActionType::LevelWin, 1);
            tasks->OnTaskEvent(TaskActionType::WinStreak, 1);
        }
    } else {
        if (data) data->OnLose();
        ShowLose();
        AnalyticsManager::OnLevelComplete("lose");
        _currentScreenIndex = 1;
        _win = false;
        if (tasks) tasks->OnHelperEvent(TaskSystem::Task::TaskHelperType::LoseGame);
    }
    // The toys of the match and the events above are written now: the
    // manager itself writes only when a task finishes.
    if (tasks) tasks->SaveActiveTasks();
    if (rateUsManager) rateUsManager->OnLevelComplete();
}

// Moves the player up the leaderboard and opens the win panel. A smaller place is better, so the
// delta is subtracted: from place 50 with a delta of 3, 47 is stored.
void DeathMatchCompletedUI::ShowWin() {
    PlayerData* data = playerData.get();
    if (data && data->CurrentPlace < 1) {
        // A place below 1 would lay the leaderboard out above its first row.
        Log::Error("DeathMatchCompletedUI: stored place " + std::to_string(data->CurrentPlace) +
                   " is below 1; it becomes 1");
        data->SetCurrentPlace(1);
    }
    const int fallbackPlace = leaderboardDelta ? leaderboardDelta->GetDefaultPlace() : PlayerData::kDefaultPlace;
    _leaderboardPlace = data ? data->CurrentPlace : fallbackPlace;
    // The delta depends on the old place and on the reward, so InitData must have set _rewardCoins
    // before this runs.
    _leaderboardPlaceDelta = leaderboardDelta ? leaderboardDelta->GetPlaceDelta(_leaderboardPlace, _rewardCoins) : 0;
    if (data) data->SetCurrentPlace(_leaderboardPlace - _leaderboardPlaceDelta);
    // The animator gets the old place and the delta, not the new place, as it has the move itself
    // to show. It is set up before the panel opens and started after it.
    if (leaderboardAnimator) leaderboardAnimator->InitWithPlayer(_leaderboardPlace, _leaderboardPlaceDelta);

    if (levelCompletedUI) levelCompletedUI->SetActive(true);
    if (levelFailedUI) levelFailedUI->SetActive(false);
    // The level number is still the one just played (OnWin raises it next).
    if (completedTitle) completedTitle->text = Formatter::Format(LocalizationManager::GetText("level_n_completed"), data ? data->CurrentWin : 1);

    if (leaderboardAnimator) leaderboardAnimator->Animate();
    if (nextButtonAnimator) nextButtonAnimator->Appear();
}

// Needs the place, kills and power that InitData has read. Both panels are switched explicitly, so
// the outcome doesn't depend on how the scene left them.
void DeathMatchCompletedUI::ShowLose() {
    if (levelCompletedUI) levelCompletedUI->SetActive(false);
    if (levelFailedUI) levelFailedUI->SetActive(true);
    // A short account of the match, so a loss says how far the player got.
    // A place of 0 (the player was never placed) shows as a dash.
    if (losePlaceLabel) losePlaceLabel->text = _playerPlace > 0 ? std::to_string(_playerPlace) : "-";
    if (loseKillsLabel) loseKillsLabel->text = std::to_string(std::max(0, _playerKills));
    if (losePowerLabel) losePowerLabel->text = std::to_string(_playerPower);
}

bool DeathMatchCompletedUI::IsReadyToClaim() const {
    // HideDelayIsActive, IsBusy and _claimed are the same conditions that OnNextLevelClick checks;
    // settled and active in the hierarchy are added here, because key presses arrive without a
    // visible button.
    return _settled && !_claimed && !HideDelayIsActive() && !IsBusy() && gameObject()->activeInHierarchy();
}

void DeathMatchCompletedUI::Update() {
    // While a text field has the input, Return and Space belong to the typing and must not claim
    // the reward.
    if (!IsReadyToClaim() || Input::textInputActive()) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
        Input::GetGamepadButtonDown(GamepadButton::A))
        OnNextLevelClick();
}

void DeathMatchCompletedUI::OnNextLevelClick() {
    // One claim per match: a second tap, or a tap while hiding, does nothing.
    if (HideDelayIsActive() || IsBusy() || _claimed) return;
    // Both marks are set before the coins are added, so no second call can add them again during
    // the delay.
    SetBusy(true);
    _claimed = true;

    PlayerData* data = playerData.get();
    // The gained count is read before AddCoins touches the profile.
    AnalyticsManager::SoftGained("level_reward", _rewardCoins, data ? data->SoftGainedCount : 0);
    if (data) data->AddCoins(_rewardCoins, true);
    FlyRewardCoins();

    // With no timer, or a delay of 0 or less, the scene is left within this same call.
    if (timer && claimRewardTime > 0.0f) {
        // The callback holds a checked handle instead of a bare this: the screen may be gone when
        // the timer fires, and then nothing happens.
        Ref<DeathMatchCompletedUI> self(this);
        timer->StartTimer(claimRewardTime, [self] {
            if (self) self->AfterClaim();
        });
    } else {
        AfterClaim();
    }
}

// Only the visual flight; the coins are already in the profile. If the effect, label, counter or
// icon is missing, the flight is skipped and the claim goes on.
void DeathMatchCompletedUI::FlyRewardCoins() {
    if (!coinsEffect) return;
    const auto index = static_cast<size_t>(_currentScreenIndex);
    Text* label = index < coinsRewardLabels.size() ? coinsRewardLabels[index].get() : nullptr;
    PlayerDataUI* counter = index < playerDataUIs.size() ? playerDataUIs[index].get() : nullptr;
    Transform* icon = counter ? counter->GetCoinIcon() : nullptr;
    if (label && icon) coinsEffect->ShowEffect(label->transform(), icon, _rewardCoins);
}

void DeathMatchCompletedUI::AfterClaim() {
    // CurrentWin is already the win count after this win.
    const int nextLevel = playerData ? playerData->CurrentWin : 1;
    if (_win && newObstaclesManager && newObstacleDialog && newObstaclesManager->HasNewObstacle(nextLevel)) {
        Ref<DeathMatchCompletedUI> self(this);
        // The dialog takes over from here: the scene is left from its callback, so this path must
        // return without calling LeaveScene itself.
        newObstacleDialog->Show(nextLevel, [self] {
            if (self) self->LeaveScene();
        });
        return;
    }
    LeaveScene();
}

void DeathMatchCompletedUI::LeaveScene() {
    // Makes sure that only one scene change starts, even if the dialog's callback should come more
    // than once.
    if (_left) return;
    _left = true;
    if (sceneFaderUI) {
        sceneFaderUI->Appear(true);
    } else if (sceneChanger) {
        sceneChanger->GoToLobby();
    } else {
        Log::Error("DeathMatchCompletedUI: neither a scene fader nor a scene changer; the next match cannot be loaded");
    }
}

}  // namespace Pellmoor::Splashfin
