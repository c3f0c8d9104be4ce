#include "core/MonoEvent.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(MonoEvent)

void MonoEvent::Reflect(TypeBuilder<MonoEvent>& t) {
    t.Field("callback", &MonoEvent::callback).Method("CallEvent", &MonoEvent::CallEvent);
}

void MonoEvent::CallEvent() { callback.Invoke(); }

}  // namespace Pellmoor::Splashfin
