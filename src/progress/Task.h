#pragma once
#include <cstdint>
#include <string>

#include "platform/core/FieldTypes.h"
#include "progress/NameAttribute.h"

namespace Pellmoor::TaskSystem {

// One daily task of the task table: what it counts (its action), the side
// event that may undo its progress (its helper) and how far it has come.
// The base counts nothing; the concrete kinds keep their own progress.
//
// Task objects are made once per table row and reused whenever their id
// comes up in a day's set, so a set that takes one in resets it first.
class Task {
public:
    // The event a task counts; the table's `type` column holds the name.
    PELLMOOR_NESTED_ENUM(TaskActionType,
        CollectOrbs = 0,
        CollectGrayOrbs = 1,
        CollectBalloons = 2,
        DestroyTrees = 3,
        PlayGames = 4,
        LevelWin = 5,
        WinStreak = 6,
        KillEnemies = 7,
        GainPower = 8,
        GainCoins = 9,
        SpendCoins = 10,
        PerformUpgrade = 11,
    )
    PELLMOOR_TABLE_NAMES(TaskActionType, {"collect_orbs"}, {"collect_gray_orbs"}, {"collect_balloons"},
                         {"destroy_trees"}, {"play_games"}, {"win_games"}, {"win_streak"}, {"kill_enemies"},
                         {"gain_power"}, {"gain_coins"}, {"spend_coins"}, {"perform_upgrade"})

    // A side event that can undo progress (a loss breaks a streak).
    PELLMOOR_NESTED_ENUM(TaskHelperType, LoseGame = 0, None = 1)

    Task(int id, TaskActionType aT, TaskHelperType hT) : taskId(id), actionType(aT), helperType(hT) {}
    virtual ~Task() = default;

    // "{id};{action};{helper}" with the members' identifiers, e.g. 4;PlayGames;None.
    virtual std::string ToString() const;
    // 1 or more: done.
    virtual float GetProgress() const { return 0.0f; }
    virtual std::string GetProgressString() const { return {}; }
    virtual void LoadProgress(const std::string& inputString) { (void)inputString; }
    virtual std::string SaveProgress() const { return {}; }
    virtual void OnTaskEvent(int intParameter) { (void)intParameter; }
    virtual void OnHelperEvent() {}
    virtual std::string GetInfoString() const { return ToString(); }
    // Back to no progress: the task starts a new day's set.
    virtual void ResetProgress() {}

    int GetId() const { return taskId; }
    TaskActionType GetActionType() const { return actionType; }
    TaskHelperType GetTaskHelperType() const { return helperType; }
    bool IsActive() const { return _isActive; }
    void Activate() { _isActive = true; }
    void Deactivate() { _isActive = false; }

    int taskId;
    TaskActionType actionType;
    TaskHelperType helperType;

protected:
    bool _isActive = false;
};

}  // namespace Pellmoor::TaskSystem
