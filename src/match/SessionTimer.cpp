#include "match/SessionTimer.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SessionTimer::Reflect(TypeBuilder<SessionTimer>& t) {
    t.Method("LevelStart", &SessionTimer::LevelStart).Method("LevelEnd", &SessionTimer::LevelEnd);
}

void SessionTimer::LevelStart() { _timeInSeconds = static_cast<float>(Time::realtimeSinceStartup()); }

void SessionTimer::LevelEnd() { _levelTime = static_cast<float>(Time::realtimeSinceStartup()) - _timeInSeconds; }

}  // namespace Pellmoor::Splashfin
