#pragma once
#include "progress/TaskActionsCount.h"

namespace Pellmoor::TaskSystem {

// Wins in a row: a loss (its helper event) breaks the streak. A finished
// streak is not offered the loss any more, so it stays finished.
class TaskWinStreak : public TaskActionsCount {
public:
    using TaskActionsCount::TaskActionsCount;

    void OnHelperEvent() override { _currentProgress = 0; }
};

}  // namespace Pellmoor::TaskSystem
