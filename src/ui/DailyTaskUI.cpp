/*
 * Draws one task slot as a row and passes a claim on to the screen. Init works out the whole look
 * from the slot and remembers the slot index and whether a claim is possible; OnClaimClick relies
 * on both. The row pays nothing itself: the screen does that and calls Init again with the new
 * state.
 */
#include "ui/DailyTaskUI.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Formatter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ParsingUtils.h"
#include "progress/TaskActionsCount.h"
#include "services/LocalizationManager.h"
#include "ui/DailyTasksUI.h"

namespace Pellmoor::Splashfin {

using namespace Platform;
using TaskSystem::Task;
using TaskSystem::TaskActionsCount;

void DailyTaskUI::Reflect(TypeBuilder<DailyTaskUI>& t) {
    t.PELLMOOR_FIELD(infoLabel)
        .PELLMOOR_FIELD(progressLabel)
        .PELLMOOR_FIELD(fillBar)
        .PELLMOOR_FIELD(rewardLabel)
        .PELLMOOR_FIELD(rewardObject)
        .PELLMOOR_FIELD(claimButton)
        .PELLMOOR_FIELD(checkMark)
        .PELLMOOR_FIELD(checkBack)
        .PELLMOOR_FIELD(screen)
        .Method("OnClaimClick", &DailyTaskUI::OnClaimClick);
}

std::string DailyTaskUI::Describe(const Task& task) {
    const std::string key = "task_" + ParsingUtils::WriteEnum(task.GetActionType());
    // A task that is not a TaskActionsCount has no target count to show, so its text is formatted
    // with 1.
    const auto* counted = dynamic_cast<const TaskActionsCount*>(&task);
    return LocalizationManager::FormatText(key, {counted ? counted->GetTargetCount() : 1});
}

// The slot must hold a task, as it is read without a check; the label and image references may be
// empty.
void DailyTaskUI::Init(int slotIndex, const TaskSystem::TaskManager::ActiveTask& slot, int reward) {
    _slotIndex = slotIndex;
    const float progress = slot.task->GetProgress();
    const bool done = progress >= 1.0f;
    // A finished task with a reward of 0 gets no claim button. Its reward object still shows,
    // since that depends on rewardClaimed alone.
    _claimable = done && !slot.rewardClaimed && reward > 0;
    if (infoLabel) infoLabel->text = Describe(*slot.task);
    if (progressLabel) progressLabel->text = slot.progress;
    // Progress can pass the target, so a value of 1.5 fills the bar to 1.0.
    if (fillBar) fillBar->fillAmount = std::clamp(progress, 0.0f, 1.0f);
    if (rewardLabel) rewardLabel->text = Formatter::Format(kRewardFormat, reward);
    if (rewardObject) rewardObject->SetActive(!slot.rewardClaimed);
    if (claimButton) claimButton->SetActive(_claimable);
    if (checkMark) checkMark->SetActive(slot.rewardClaimed);
    if (checkBack) checkBack->SetActive(slot.rewardClaimed);
    gameObject()->SetActive(true);
}

void DailyTaskUI::OnClaimClick() {
    if (!_claimable || !screen) return;
    // One claim per tap: the row is redrawn by the screen, and a second tap
    // before that finds nothing to claim.
    _claimable = false;
    screen->OnClaim(_slotIndex);
}

}  // namespace Pellmoor::Splashfin
