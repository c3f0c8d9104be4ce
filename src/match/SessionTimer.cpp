/*
 * Measures a match as the real time between start and end minus the paused frames, which Update
 * adds up while the timer runs.
 */
#include "match/SessionTimer.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SessionTimer::Reflect(TypeBuilder<SessionTimer>& t) {
    t.Method("LevelStart", &SessionTimer::LevelStart).Method("LevelEnd", &SessionTimer::LevelEnd);
}

void SessionTimer::LevelStart() {
    _startTime = Time::realtimeSinceStartup();
    _pausedTime = 0.0;
    _running = true;
}

void SessionTimer::Update() {
    if (_running && Time::timeScale() == 0.0f) _pausedTime += Time::unscaledDeltaTime();
}

void SessionTimer::LevelEnd() {
    // A start at 100 and an end at 190 with 30 paused give 60; the clamp below keeps the result
    // from going negative.
    const double elapsed = Time::realtimeSinceStartup() - _startTime - _pausedTime;
    _levelTime = static_cast<float>(std::max(0.0, elapsed));
    _running = false;
}

}  // namespace Pellmoor::Splashfin
