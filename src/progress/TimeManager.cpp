#include "progress/TimeManager.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TimeManager::Reflect(TypeBuilder<TimeManager>& t) {
    t.PELLMOOR_FIELD(slowdownFactor)
        .PELLMOOR_FIELD(slowdownDuration)
        .PELLMOOR_FIELD(animationCurve)
        .Method("DoSlomotion", &TimeManager::DoSlomotion);
}

void TimeManager::Start() {
    _defaultFixedDeltaTime = Time::fixedDeltaTime();
    _started = true;
}

void TimeManager::DoSlomotion() {
    // A run asked for before Start still needs the normal step to return to.
    if (!_started && _progress >= 1.0f) _defaultFixedDeltaTime = Time::fixedDeltaTime();
    _progress = 0.0f;
}

void TimeManager::Update() {
    if (_progress >= 1.0f) return;
    // A duration of 0 or less finishes the run at once.
    const float step = slowdownDuration > 0.0f ? Time::unscaledDeltaTime() / slowdownDuration : 1.0f;
    _progress = std::min(_progress + step, 1.0f);
    if (_progress >= 1.0f) {
        RestoreNormalTime();
        return;
    }
    const float scale = std::max(animationCurve.Evaluate(_progress) * (slowdownFactor - 1.0f) + 1.0f, 0.0f);
    Time::SetTimeScale(scale);
    // A scale of 0 would make a step of 0, which the engine refuses: the
    // step is kept then (nothing advances anyway).
    if (scale > 0.0f) Time::SetFixedDeltaTime(_defaultFixedDeltaTime * scale);
}

void TimeManager::OnDisable() {
    if (_progress < 1.0f || Time::timeScale() < 1.0f) {
        _progress = 1.0f;
        RestoreNormalTime();
    }
}

void TimeManager::RestoreNormalTime() {
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(_defaultFixedDeltaTime);
}

}  // namespace Pellmoor::Splashfin
