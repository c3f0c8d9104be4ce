/*
 * Exposes one callback list together with a named CallEvent method, so wiring can chain events.
 */
#include "core/MonoEvent.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void MonoEvent::Reflect(TypeBuilder<MonoEvent>& t) {
    t.PELLMOOR_FIELD(callback).Method("CallEvent", &MonoEvent::CallEvent);
}

void MonoEvent::CallEvent() { callback.Invoke(); }

}  // namespace Pellmoor::Splashfin
