#pragma once
#include <limits>

#include "progress/TaskActionsCount.h"

namespace Pellmoor::TaskSystem {

// Keeps the best value reported (a power reached), not a sum; the best may
// pass the target.
class TaskGainPower : public TaskActionsCount {
public:
    using TaskActionsCount::TaskActionsCount;

    void OnTaskEvent(int intParameter) override {
        if (intParameter > _currentProgress) _currentProgress = intParameter;
    }

protected:
    int MaxStoredProgress() const override { return std::numeric_limits<int>::max(); }
};

}  // namespace Pellmoor::TaskSystem
