#include "match/DeathMatchTimer.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchTimer::Reflect(TypeBuilder<DeathMatchTimer>& t) {
    // A match lasts from a second to a day: a countdown of zero, less or
    // astronomically more is no countdown at all.
    t.PELLMOOR_FIELD(matchTime)
        .Range(1, 86400)
        .PELLMOOR_FIELD(halfMatchTime)
        .Range(0, 86400)
        .Method("StartTimer", &DeathMatchTimer::StartTimer)
        .PELLMOOR_FIELD(onTimerEnd)
        .Method("StopTimer", &DeathMatchTimer::StopTimer)
        .Method("OnAwake", &DeathMatchTimer::OnAwake)
        .Method("OnUpdate", &DeathMatchTimer::OnUpdate);
}

void DeathMatchTimer::OnUpdate() {
    if (_currentTime <= 0.0f) return;
    _currentTime = std::max(0.0f, _currentTime - Time::deltaTime());
    if (_currentTime <= 0.0f) onTimerEnd.Invoke();
}

}  // namespace Pellmoor::Splashfin
