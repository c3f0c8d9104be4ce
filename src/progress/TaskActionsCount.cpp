/*
 * Keeps one running count against a target and turns it into a fraction, a display text and a
 * stored text. LoadProgress reads back what SaveProgress wrote, and its upper limit comes from the
 * virtual MaxStoredProgress, so a subclass can let the count pass the target.
 */
#include "progress/TaskActionsCount.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/text/Formatter.h"

namespace Pellmoor::TaskSystem {

using Platform::Formatter;
using Platform::Log;

std::string TaskActionsCount::ToString() const {
    return Formatter::Format("{0}, count: {1}", {Task::ToString(), targetCount});
}

float TaskActionsCount::GetProgress() const {
    // Guards the division: a target of 0 would otherwise give infinity or NaN.
    if (targetCount <= 0) return 0.0f;
    return float(_currentProgress) / float(targetCount);
}

std::string TaskActionsCount::GetProgressString() const {
    return Formatter::Format("{0}/{1}", {_currentProgress, targetCount});
}

void TaskActionsCount::LoadProgress(const std::string& inputString) {
    if (inputString.empty()) return;
    int value = 0;
    auto [ptr, ec] = std::from_chars(inputString.data(), inputString.data() + inputString.size(), value);
    // The number must fill the whole text, so "12x" is refused instead of being read as 12.
    if (ec != std::errc() || ptr != inputString.data() + inputString.size()) {
        Log::Error(Formatter::Format("Can't parse {0} to int value!", {inputString}));
        _currentProgress = 0;
        return;
    }
    // A negative limit is raised to 0 first, because std::clamp needs its lower bound not to
    // exceed its upper one.
    const int clamped = std::clamp(value, 0, std::max(0, MaxStoredProgress()));
    if (clamped != value)
        Log::Error(Formatter::Format("Task {0}: stored progress {1} is outside 0 … {2}; it reads {3}",
                                     {taskId, value, MaxStoredProgress(), clamped}));
    _currentProgress = clamped;
}

void TaskActionsCount::OnTaskEvent(int intParameter) {
    // Summed in 64 bits: a huge event count must not wrap below the target.
    _currentProgress = int(std::min<long long>(targetCount, (long long)_currentProgress + intParameter));
}

}  // namespace Pellmoor::TaskSystem
