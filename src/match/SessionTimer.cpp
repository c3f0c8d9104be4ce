#include "match/SessionTimer.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Time.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SessionTimer)

void SessionTimer::Reflect(TypeBuilder<SessionTimer>& t) {
    t.Method("LevelStart", &SessionTimer::LevelStart).Method("LevelEnd", &SessionTimer::LevelEnd);
}

void SessionTimer::LevelStart() { _timeInSeconds = static_cast<float>(Time::realtimeSinceStartup()); }

void SessionTimer::LevelEnd() { _levelTime = static_cast<float>(Time::realtimeSinceStartup()) - _timeInSeconds; }

}  // namespace Pellmoor::Splashfin
