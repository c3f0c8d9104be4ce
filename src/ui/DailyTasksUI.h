#pragma once
#include <vector>

#include "platform/scene/Ref.h"
#include "progress/PlayerData.h"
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
class DailyTaskUI;
class PlayerDataUI;

// The daily-tasks screen, opened from the lobby: the coin counter, one row
// per task of the day (description, progress, reward, claim), and the time
// until the next set. A claim pays through the task manager and redraws the
// rows, which may then show the next day's set at once.
class DailyTasksUI : public SingleScreen, public PlayerData::IPlayerDataListener {
    PELLMOOR_OBJECT(DailyTasksUI, SingleScreen)
public:
    static void Reflect(Platform::TypeBuilder<DailyTasksUI>& t);

    Platform::Ref<PlayerDataUI> playerDataUI;
    Platform::Ref<TaskSystem::TaskManager> taskManager;
    std::vector<Platform::Ref<DailyTaskUI>> taskRows;
    // "tasks_refresh_in" with the time left; may be empty.
    Platform::Ref<Platform::Text> timerLabel;
    // Flies coins from the claimed row's reward to the counter; may be empty.
    Platform::Ref<CoinsEffect> coinsEffect;

    ScreenType GetScreenType() const override { return ScreenType::DailyTasks; }
    void Init() override { SingleScreen::Init(); }
    void Show() override;
    void StartHide() override { SingleScreen::StartHide(); }
    void Hide() override { SingleScreen::Hide(); }
    void Update() override;
    void OnDisable() override;
    void OnPlayerDataChanged(PlayerData*, PlayerData::DataType, int) override {}

    // Rewrites the rows from the manager's slots and the timer.
    void Refresh();
    // A row's claim: pays slot `slotIndex`; returns the coins paid.
    int OnClaim(int slotIndex);

    // The rows that show a claim button (the automatic player reads them).
    std::vector<DailyTaskUI*> ClaimableRows() const;

private:
    // What a paid claim looks, sounds and feels like, apart from the counter
    // (which counts up and bounces on its own as a profile listener).
    void PlayClaimEffect(int slotIndex, int coins);
    void UpdateTimer();

    int _shownSeconds = -1;
};

}  // namespace Pellmoor::Splashfin
