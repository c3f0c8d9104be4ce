#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "progress/ParsingUtils.h"
#include "progress/Task.h"

namespace Pellmoor::Splashfin {
class CSVTable;
class PlayerData;
}  // namespace Pellmoor::Splashfin

namespace Pellmoor::TaskSystem {

// The daily tasks: every `refreshTasksHours` the player gets the next
// `tasksCountPerDay` tasks of the task table, in id order (the table wraps
// round), once the level number has reached `minWin`. The match reports its
// events here; each finished task pays the fixed reward of its slot once,
// when claimed.
//
// What is stored, and when: a new set is written together with its deadline
// in one flush, so the next visit can never bring back the day before; the
// progress counted in a match is written when the match ends (the results
// screen calls SaveActiveTasks); and whatever has not been written yet is
// written before stored progress is read back, so a reload can never
// replace newer progress with older.
class TaskManager : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(TaskManager, Platform::ScriptableObject)
public:
    using TaskActionType = Task::TaskActionType;
    using TaskHelperType = Task::TaskHelperType;

    // One slot of the current day.
    struct ActiveTask {
        std::shared_ptr<Task> task;
        std::string progress;  // the last GetProgressString, for display
        bool rewardClaimed = false;
        // Writes "{prefix}_id", "{prefix}_p" and "{prefix}_r" (no flush).
        void Save(const std::string& prefix) const;
    };

    static void Reflect(Platform::TypeBuilder<TaskManager>& t);

    // The task table: a text resource with the columns id, type and count.
    std::string sourceFile = "DailyTasks";
    int currentDay = 0;  // not used by the day rule
    int minWin = 3;
    Platform::Ref<Splashfin::PlayerData> playerData;
    int tasksCountPerDay = 3;
    std::vector<int> taskRewards = {100, 150, 200};
    int refreshTasksHours = 24;
    std::vector<ActiveTask> activeTasks;
    // When the current set expires, in seconds since 0001-01-01 00:00 UTC.
    int64_t refreshTasksTimer = 0;

    // Reads the table named by sourceFile (once per run is enough: the
    // refresh reads it when it has not been read yet).
    void LoadTasks();
    // Builds the tasks from a parsed table, one AddTask per row in file order.
    void LoadTasks(const Splashfin::CSVTable& table);
    // One row (column name → cell). A row without a whole-number id, with a
    // type that names no task kind, or with a count that is not a whole
    // number above 0 is logged and skipped.
    void AddTask(const Splashfin::ParsingUtils::Data& row);
    bool TasksLoaded() const { return _tasksLoaded; }
    // The task of the table with that id, or null.
    Task* GetTask(int id) const;

    bool TasksAvailableByPlayerProgress() const;
    // The lobby's call whenever it shows: refreshes when available.
    void LoadActiveTasks();
    // The day rule (see the architecture notes).
    void RefreshTasks();

    const std::vector<ActiveTask>& GetActiveTasks() const { return activeTasks; }
    // Seconds until the set expires, 0 once it has.
    int GetTimer() const;
    // A finished task waits for its claim.
    bool HasReward() const;
    // Slot `taskIndex` is finished and not claimed, and has a reward.
    bool CanClaim(int taskIndex) const;
    // The coins slot `taskIndex` pays (0 when the reward table has none).
    int GetReward(int taskIndex) const;

    void OnTaskEvent(TaskActionType taskActionType, int intParam);
    void OnHelperEvent(TaskHelperType taskHelperType);
    void OnBalloonCollect() { OnTaskEvent(TaskActionType::CollectBalloons, 1); }
    void OnTreeDestroy() { OnTaskEvent(TaskActionType::DestroyTrees, 1); }

    // Pays the slot's reward once; returns the coins paid (0 when nothing
    // was paid: unknown slot, no reward, not finished or claimed already).
    int ClaimReward(int taskIndex);
    // Writes the slots and flushes, when they changed since the last write.
    void SaveActiveTasks();

    // "{0}_{1}" of "active_task" and the slot.
    static std::string SlotPrefix(int slot);
    static constexpr const char* ACTIVE_TASK_PREFIX = "active_task";
    static constexpr const char* TASKS_REFRESH_TIME_KEY = "tasks_refresh_time";

private:
    void CreateNextActiveTasks(int startIndex);
    void LoadActiveTasksProgress();
    // Writes the slots of a new set, clears the keys of slots it does not
    // fill, and stores the deadline; one flush for all of it.
    void StoreNewSet();

    std::map<int, std::shared_ptr<Task>> _tasksDb;
    bool _isDirty = false;
    bool _tasksLoaded = false;
};

}  // namespace Pellmoor::TaskSystem
