/*
 * Runs the daily-tasks screen: fills the rows from the task manager's slots, counts down to the
 * next set and handles claims. A claim goes from the row to OnClaim, which has the manager pay,
 * starts the coin effect and then redraws the rows. Update rewrites the timer text when the shown
 * second changes.
 */
#include "ui/DailyTasksUI.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "progress/TaskManager.h"
#include "services/LocalizationManager.h"
#include "services/Vibrator.h"
#include "ui/CoinsEffect.h"
#include "ui/DailyTaskUI.h"
#include "ui/PlayerDataUI.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DailyTasksUI::Reflect(TypeBuilder<DailyTasksUI>& t) {
    t.PELLMOOR_FIELD(playerDataUI)
        .PELLMOOR_FIELD(taskManager)
        .PELLMOOR_FIELD(taskRows)
        .PELLMOOR_FIELD(timerLabel)
        .PELLMOOR_FIELD(coinsEffect);
}

void DailyTasksUI::Show() {
    SingleScreen::Show();
    if (playerData) playerData->AddListener(this);
    if (playerDataUI) playerDataUI->ShowCurrencies(true);
    Refresh();
}

void DailyTasksUI::OnDisable() {
    if (playerData) playerData->RemoveListener(this);
    // The counter stops listening by itself when it is switched off with
    // the screen.
}

void DailyTasksUI::Update() { UpdateTimer(); }

void DailyTasksUI::Refresh() {
    const TaskSystem::TaskManager* manager = taskManager.get();
    const size_t slots = manager ? manager->GetActiveTasks().size() : 0;
    // The number of rows is fixed by the screen: spare rows are hidden, and slots beyond the last
    // row are not shown. With no manager there are 0 slots, so the rows are all hidden.
    for (size_t i = 0; i < taskRows.size(); ++i) {
        DailyTaskUI* row = taskRows[i].get();
        if (!row) continue;
        if (i < slots)
            row->Init(int(i), manager->GetActiveTasks()[i], manager->GetReward(int(i)));
        else
            row->gameObject()->SetActive(false);
    }
    // Forgetting the shown second makes UpdateTimer write the label even when the time has not
    // moved on.
    _shownSeconds = -1;
    UpdateTimer();
}

void DailyTasksUI::UpdateTimer() {
    if (!timerLabel || !taskManager) return;
    const int seconds = taskManager->GetTimer();
    // Update calls this each frame, so the text is formatted again only when the whole second
    // differs.
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    timerLabel->text =
        LocalizationManager::FormatText("tasks_refresh_in", {LocalizationManager::ConvertTimeToString(float(seconds))});
}

int DailyTasksUI::OnClaim(int slotIndex) {
    if (!taskManager) return 0;
    const int paid = taskManager->ClaimReward(slotIndex);
    if (paid > 0) PlayClaimEffect(slotIndex, paid);
    // Needed when nothing was paid too: the row dropped its claimable flag on the tap, and Init
    // works it out again.
    Refresh();
    return paid;
}

void DailyTasksUI::PlayClaimEffect(int slotIndex, int coins) {
    // Comes before the checks, so a paid claim is felt even when there is no effect or row to fly
    // coins from.
    Vibrator::Vibrate(Vibrator::VibrationType::UnitUpgrade);
    if (!coinsEffect || slotIndex < 0 || size_t(slotIndex) >= taskRows.size()) return;
    // Read before the rows are redrawn: the claimed row hides its reward.
    DailyTaskUI* row = taskRows[size_t(slotIndex)].get();
    Text* from = row ? row->rewardLabel.get() : nullptr;
    Transform* to = playerDataUI ? playerDataUI->GetCoinIcon() : nullptr;
    if (from && to) coinsEffect->ShowEffect(from->transform(), to, coins);
}

std::vector<DailyTaskUI*> DailyTasksUI::ClaimableRows() const {
    std::vector<DailyTaskUI*> rows;
    // The flag alone is not enough: a row hidden by Refresh keeps its old value, so it must be
    // active as well.
    for (const Ref<DailyTaskUI>& row : taskRows)
        if (row && row->gameObject()->activeInHierarchy() && row->IsClaimable()) rows.push_back(row.get());
    return rows;
}

}  // namespace Pellmoor::Splashfin
