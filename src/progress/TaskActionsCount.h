#pragma once
#include "progress/Task.h"

namespace Pellmoor::TaskSystem {

// Counts events up to a target (toys collected, games played, wins).
class TaskActionsCount : public Task {
public:
    using Task::Task;

    int GetTargetCount() const { return targetCount; }
    void SetTargetCount(int value) { targetCount = value; }
    int GetCurrentProgress() const { return _currentProgress; }

    // "{base}, count: {target}".
    std::string ToString() const override;
    // current / target; a task without a positive target never completes.
    float GetProgress() const override;
    // "{current}/{target}", e.g. 7/50.
    std::string GetProgressString() const override;
    // Empty: unchanged. A decimal count is taken (clamped to 0 … the
    // target, logged when outside); anything else is logged and reads 0.
    void LoadProgress(const std::string& inputString) override;
    std::string SaveProgress() const override { return std::to_string(_currentProgress); }
    // Adds `intParameter`, never past the target.
    void OnTaskEvent(int intParameter) override;
    void ResetProgress() override { _currentProgress = 0; }

    int targetCount = 1;

protected:
    // The largest count a stored progress may hold.
    virtual int MaxStoredProgress() const { return targetCount; }

    int _currentProgress = 0;
};

}  // namespace Pellmoor::TaskSystem
