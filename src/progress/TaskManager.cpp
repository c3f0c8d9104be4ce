/*
 * Builds task objects from a table, picks a run of consecutive ids as the current set and keeps
 * that set in step with the key-value store. The slots in `activeTasks` share their task objects
 * with `_tasksDb`, so progress lives in one place. Match events change the tasks and raise
 * `_isDirty`; SaveActiveTasks writes the slots and lowers it. RefreshTasks ties this together: it
 * saves, rebuilds the stored set, and then either keeps it or moves on to the next one.
 */
#include "progress/TaskManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Formatter.h"
#include "progress/CSVTable.h"
#include "progress/DateTimeUtils.h"
#include "progress/PlayerData.h"
#include "progress/TaskActionsCount.h"
#include "progress/TaskGainPower.h"
#include "progress/TaskWinStreak.h"
#include "services/AnalyticsManager.h"

namespace Pellmoor::TaskSystem {

using namespace Platform;
using Splashfin::AnalyticsManager;
using Splashfin::CSVTable;
using Splashfin::ParsingUtils;

namespace {

// Leaves `out` untouched unless the whole text is one number above 0.
bool ParsePositiveInt64(const std::string& text, int64_t& out) {
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value <= 0) return false;
    out = value;
    return true;
}

}  // namespace

// The active slots and their deadline are not listed, because RefreshTasks rebuilds them from the
// store.
void TaskManager::Reflect(TypeBuilder<TaskManager>& t) {
    t.PELLMOOR_FIELD(sourceFile)
        .PELLMOOR_FIELD(currentDay)
        .PELLMOOR_FIELD(minWin)
        .PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(tasksCountPerDay)
        .PELLMOOR_FIELD(taskRewards)
        .PELLMOOR_FIELD(refreshTasksHours)
        .Method("LoadActiveTasks", &TaskManager::LoadActiveTasks)
        .Method("SaveActiveTasks", &TaskManager::SaveActiveTasks)
        .Method("OnBalloonCollect", &TaskManager::OnBalloonCollect)
        .Method("OnTreeDestroy", &TaskManager::OnTreeDestroy);
}

void TaskManager::ActiveTask::Save(const std::string& prefix) const {
    KeyValueStore& store = KeyValueStore::Current();
    store.SetInt(prefix + "_id", task ? task->GetId() : 0);
    // Progress is stored as text because each kind of task chooses its own format; LoadProgress of
    // the same kind reads it back.
    store.SetString(prefix + "_p", task ? task->SaveProgress() : std::string());
    store.SetInt(prefix + "_r", rewardClaimed ? 1 : 0);
}

std::string TaskManager::SlotPrefix(int slot) { return Formatter::Format("{0}_{1}", {ACTIVE_TASK_PREFIX, slot}); }

void TaskManager::LoadTasks() {
    LoadTasks(CSVTable::FromResource(sourceFile));
}

void TaskManager::LoadTasks(const CSVTable& table) {
    // Set before any row is read, so a table that gives no task is reported once and not read
    // again at each refresh.
    _tasksLoaded = true;
    for (const auto& row : table.rows) AddTask(table.RowData(row));
    if (_tasksDb.empty()) Log::Error("TaskManager: the task table \"" + sourceFile + "\" gave no task");
}

void TaskManager::AddTask(const ParsingUtils::Data& row) {
    // Marks an id that was never read; 0 and negative ids still count as given.
    constexpr int kNoId = std::numeric_limits<int>::min();
    int id = kNoId;
    int count = 0;
    TaskActionType type = TaskActionType::CollectOrbs;
    ParsingUtils::ReadInt(row, "id", id);
    ParsingUtils::ReadEnum(row, "type", type);
    ParsingUtils::ReadInt(row, "count", count);
    if (id == kNoId) {
        Log::Error("TaskManager: a task row without a whole-number id is skipped");
        return;
    }
    // ReadEnum falls back to the first kind for a name it does not know;
    // a misspelt row must not turn into a toy-collecting task.
    auto typeCell = row.find("type");
    if (typeCell == row.end() || !ParsingUtils::TryParseEnum(typeCell->second, type)) {
        Log::Error(Formatter::Format("TaskManager: task {0} is skipped: its type \"{1}\" names no task kind",
                                     {id, typeCell == row.end() ? std::string() : typeCell->second}));
        return;
    }
    if (count <= 0) {
        Log::Error(Formatter::Format("TaskManager: task {0} is skipped: its count must be a whole number above 0", {id}));
        return;
    }
    std::shared_ptr<TaskActionsCount> task;
    // The helper type decides which side events reach a task: a lost game is passed to win streaks
    // alone.
    switch (type) {
        case TaskActionType::WinStreak:
            task = std::make_shared<TaskWinStreak>(id, type, TaskHelperType::LoseGame);
            break;
        case TaskActionType::GainPower:
            task = std::make_shared<TaskGainPower>(id, type, TaskHelperType::None);
            break;
        default:
            task = std::make_shared<TaskActionsCount>(id, type, TaskHelperType::None);
            break;
    }
    task->SetTargetCount(count);
    // A later row with the same id replaces the earlier task.
    _tasksDb[id] = std::move(task);
}

// The table keeps ownership, so callers must not delete the result.
Task* TaskManager::GetTask(int id) const {
    auto it = _tasksDb.find(id);
    return it == _tasksDb.end() ? nullptr : it->second.get();
}

bool TaskManager::TasksAvailableByPlayerProgress() const { return playerData && playerData->CurrentWin >= minWin; }

void TaskManager::LoadActiveTasks() {
    if (TasksAvailableByPlayerProgress()) RefreshTasks();
}

// Fills the slots from `startIndex` upwards and starts again at id 1 when that id is not in the
// table. With ids 1 to 7 and three a day the sets are 1-3, 4-6 and 7 alone; the next start, 8,
// does not exist and becomes 1. Unsaved progress must be written before the call, since the tasks
// are reset here.
void TaskManager::CreateNextActiveTasks(int startIndex) {
    activeTasks.clear();
    _isDirty = false;
    if (!_tasksDb.count(startIndex)) startIndex = 1;
    for (int i = 0; i < tasksCountPerDay; ++i) {
        const int id = startIndex + i;
        auto it = _tasksDb.find(id);
        if (it == _tasksDb.end()) {
            Log::Error(Formatter::Format("Can't find task with id {0}!", {id}));
            continue;
        }
        // The same task object comes back whenever its id does: it starts
        // every set from nothing (stored progress is read back afterwards).
        it->second->ResetProgress();
        activeTasks.push_back({it->second, it->second->GetProgressString(), false});
    }
}

// Must follow CreateNextActiveTasks, which has just reset the tasks: an empty stored progress
// changes nothing and so leaves a counting task at 0. Values are matched by slot number.
void TaskManager::LoadActiveTasksProgress() {
    const KeyValueStore& store = KeyValueStore::Current();
    for (size_t n = 0; n < activeTasks.size(); ++n) {
        ActiveTask& slot = activeTasks[n];
        const std::string prefix = SlotPrefix(int(n));
        slot.task->LoadProgress(store.GetString(prefix + "_p", ""));
        slot.rewardClaimed = store.GetInt(prefix + "_r", 0) == 1;
        slot.progress = slot.task->GetProgressString();
    }
}

void TaskManager::RefreshTasks() {
    if (!_tasksLoaded) LoadTasks();
    // Progress counted since the last write goes to the store first, so the
    // reload below reads it back instead of older stored progress.
    SaveActiveTasks();
    const int64_t now = Splashfin::DateTimeUtils::CurrentTimeInMillisUTC();
    KeyValueStore& store = KeyValueStore::Current();
    int64_t base = 0;
    int64_t stored = 0;
    if (ParsePositiveInt64(store.GetString(TASKS_REFRESH_TIME_KEY, ""), stored)) {
        refreshTasksTimer = stored;
        // The first slot's id is enough to rebuild the stored set, because a set is a run of
        // consecutive ids. A missing id reads as 0 and falls back to 1 unless the table has a task
        // 0.
        CreateNextActiveTasks(store.GetInt(SlotPrefix(0) + "_id", 0));
        LoadActiveTasksProgress();
        // An expired set stays while a finished task is unclaimed, so the player does not lose a
        // reward by coming back late.
        if (GetTimer() > 0 || HasReward()) return;
        CreateNextActiveTasks(activeTasks.empty() ? 1 : activeTasks.back().task->GetId() + 1);
        // The next period counts from the old deadline, not from now, so with 24 hours the change
        // keeps its time of day however late the player returns.
        base = stored;
    } else {
        const std::string bad = store.GetString(TASKS_REFRESH_TIME_KEY, "");
        if (!bad.empty())
            Log::Error("TaskManager: stored " + std::string(TASKS_REFRESH_TIME_KEY) + " \"" + bad +
                       "\" is not a positive number; the tasks start afresh");
        CreateNextActiveTasks(1);
        // The clock gives milliseconds, while deadlines are kept in seconds.
        base = now / 1000;
    }
    // Widened before multiplying so that a large hour setting cannot overflow; 24 hours give
    // 86400. A negative setting counts as 0.
    const int64_t length = int64_t(std::max(0, refreshTasksHours)) * 3600;
    // The limit is tested by subtraction because base + length could itself overflow; a deadline
    // that would not fit stays at `base`.
    refreshTasksTimer = base > std::numeric_limits<int64_t>::max() - length ? base : base + length;
    StoreNewSet();
}

void TaskManager::StoreNewSet() {
    KeyValueStore& store = KeyValueStore::Current();
    for (size_t n = 0; n < activeTasks.size(); ++n) activeTasks[n].Save(SlotPrefix(int(n)));
    // A shorter set (the end of the table) leaves no slot of the old one behind.
    for (int n = int(activeTasks.size()); n < std::max(tasksCountPerDay, 3); ++n) {
        // With three tasks a day and a set of one, slots 1 and 2 are cleared here. The loop
        // reaches slot 2 even when fewer tasks a day are configured.
        const std::string prefix = SlotPrefix(n);
        store.DeleteKey(prefix + "_id");
        store.DeleteKey(prefix + "_p");
        store.DeleteKey(prefix + "_r");
    }
    // Written as decimal text, the form ParsePositiveInt64 reads back.
    store.SetString(TASKS_REFRESH_TIME_KEY, std::to_string(refreshTasksTimer));
    store.Save();
    _isDirty = false;
}

int TaskManager::GetTimer() const {
    const int64_t left = refreshTasksTimer - Splashfin::DateTimeUtils::CurrentTimeInMillisUTC() / 1000;
    // Held between 0 and the largest int, so an expired set reads 0 and a far-off deadline does
    // not wrap in the conversion.
    return int(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()));
}

bool TaskManager::HasReward() const {
    for (const ActiveTask& slot : activeTasks)
        if (slot.task->GetProgress() >= 1.0f && !slot.rewardClaimed) return true;
    return false;
}

int TaskManager::GetReward(int taskIndex) const {
    // The negative test comes first, since -1 converted to size_t would be a huge index.
    if (taskIndex < 0 || size_t(taskIndex) >= taskRewards.size()) return 0;
    return taskRewards[size_t(taskIndex)];
}

bool TaskManager::CanClaim(int taskIndex) const {
    if (taskIndex < 0 || size_t(taskIndex) >= activeTasks.size()) return false;
    const ActiveTask& slot = activeTasks[size_t(taskIndex)];
    return slot.task->GetProgress() >= 1.0f && !slot.rewardClaimed && GetReward(taskIndex) > 0;
}

void TaskManager::OnTaskEvent(TaskActionType taskActionType, int intParam) {
    _isDirty = true;
    bool completed = false;
    for (size_t n = 0; n < activeTasks.size(); ++n) {
        ActiveTask& slot = activeTasks[n];
        // Finished tasks take no more events. A best-value task with target 50 that is given 70
        // shows 70/50 and ignores a later 90.
        if (slot.task->GetActionType() != taskActionType || slot.task->GetProgress() >= 1.0f) continue;
        slot.task->OnTaskEvent(intParam);
        slot.progress = slot.task->GetProgressString();
        if (slot.task->GetProgress() >= 1.0f) {
            Log::Info(Formatter::Format("Task {0} Complete!", {int(n)}));
            completed = true;
        }
    }
    // A completed task is written at once; partial progress waits for the next SaveActiveTasks.
    if (completed) SaveActiveTasks();
}

void TaskManager::OnHelperEvent(TaskHelperType taskHelperType) {
    for (ActiveTask& slot : activeTasks) {
        // A finished task is passed over, so a loss after a completed streak cannot take its
        // reward away.
        if (slot.task->GetTaskHelperType() != taskHelperType || slot.task->GetProgress() >= 1.0f) continue;
        slot.task->OnHelperEvent();
        slot.progress = slot.task->GetProgressString();
        _isDirty = true;
    }
}

// Every check runs before any coins move, so a refused claim changes nothing. A missing slot,
// reward or profile is logged; an unfinished or already claimed task returns 0 quietly.
int TaskManager::ClaimReward(int taskIndex) {
    if (taskIndex < 0 || size_t(taskIndex) >= activeTasks.size()) {
        Log::Error(Formatter::Format("TaskManager: there is no task slot {0} to claim", {taskIndex}));
        return 0;
    }
    if (size_t(taskIndex) >= taskRewards.size() || taskRewards[size_t(taskIndex)] <= 0) {
        Log::Error(Formatter::Format("TaskManager: task slot {0} has no reward in the reward table", {taskIndex}));
        return 0;
    }
    ActiveTask& slot = activeTasks[size_t(taskIndex)];
    if (slot.task->GetProgress() < 1.0f || slot.rewardClaimed) return 0;
    if (!playerData) {
        Log::Error("TaskManager: no profile to pay the task reward into");
        return 0;
    }
    const int reward = taskRewards[size_t(taskIndex)];
    AnalyticsManager::SoftGained("task_reward", reward, playerData->SoftGainedCount);
    playerData->AddCoins(reward, true);
    // Must be set before the save and the refresh below: the refresh reads the claim back from the
    // store, and an unclaimed slot would hold the expired set in place.
    slot.rewardClaimed = true;
    _isDirty = true;
    SaveActiveTasks();
    // If the set has expired and this was its last open reward, the next set starts here. That
    // clears `activeTasks` and leaves `slot` dangling, so the return value comes from the local
    // `reward`.
    RefreshTasks();
    return reward;
}

void TaskManager::SaveActiveTasks() {
    // Makes repeated calls cheap: without a change since the last write, nothing is written or
    // flushed.
    if (!_isDirty) return;
    _isDirty = false;
    if (activeTasks.empty()) return;
    for (size_t n = 0; n < activeTasks.size(); ++n) activeTasks[n].Save(SlotPrefix(int(n)));
    KeyValueStore::Current().Save();
}

}  // namespace Pellmoor::TaskSystem
