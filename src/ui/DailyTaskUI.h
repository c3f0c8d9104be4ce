#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "progress/TaskManager.h"

namespace Pellmoor::Platform {
class GameObject;
class Image;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DailyTasksUI;

// One row of the daily-tasks screen: the task's localised description with
// its target, a progress bar with "n/target", the slot's reward, and either
// the claim button (finished, not claimed), the claimed mark, or neither.
class DailyTaskUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(DailyTaskUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DailyTaskUI>& t);

    Platform::Ref<Platform::Text> infoLabel;
    Platform::Ref<Platform::Text> progressLabel;
    Platform::Ref<Platform::Image> fillBar;  // a filled image: the share done
    Platform::Ref<Platform::Text> rewardLabel;
    Platform::Ref<Platform::GameObject> rewardObject;
    Platform::Ref<Platform::GameObject> claimButton;
    Platform::Ref<Platform::GameObject> checkMark;
    Platform::Ref<Platform::GameObject> checkBack;
    Platform::Ref<DailyTasksUI> screen;

    // Shows slot `slotIndex` paying `reward` coins.
    void Init(int slotIndex, const TaskSystem::TaskManager::ActiveTask& slot, int reward);
    // Bound to the claim button.
    void OnClaimClick();

    int GetSlotIndex() const { return _slotIndex; }
    bool IsClaimable() const { return _claimable; }

    // The localised description of a task: the text of "task_<type name>"
    // with the task's target.
    static std::string Describe(const TaskSystem::Task& task);
    // "+{0}  <sprite name="coin">", as the results screen shows rewards.
    static constexpr const char* kRewardFormat = "+{0}  <sprite name=\"coin\">";

private:
    int _slotIndex = -1;
    bool _claimable = false;
};

}  // namespace Pellmoor::Splashfin
