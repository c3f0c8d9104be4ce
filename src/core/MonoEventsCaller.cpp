#include "core/MonoEventsCaller.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(MonoEventsCaller)

void MonoEventsCaller::Reflect(TypeBuilder<MonoEventsCaller>& t) {
    t.Field("onAwake", &MonoEventsCaller::onAwake)
        .Field("onStart", &MonoEventsCaller::onStart)
        .Field("onEnable", &MonoEventsCaller::onEnable)
        .Field("onDestroy", &MonoEventsCaller::onDestroy)
        .Field("onApplicationQuit", &MonoEventsCaller::onApplicationQuit)
        .Field("onApplicationUnfocus", &MonoEventsCaller::onApplicationUnfocus)
        .Field("onUpdate", &MonoEventsCaller::onUpdate)
        .ExecutionOrder(kExecutionOrder);
}

void MonoEventsCaller::Awake() { onAwake.Invoke(); }

void MonoEventsCaller::Start() { onStart.Invoke(); }

void MonoEventsCaller::OnEnable() { onEnable.Invoke(); }

void MonoEventsCaller::Update() { onUpdate.Invoke(); }

void MonoEventsCaller::OnDestroy() { onDestroy.Invoke(); }

void MonoEventsCaller::OnApplicationQuit() { onApplicationQuit.Invoke(); }

void MonoEventsCaller::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) onApplicationUnfocus.Invoke();
}

}  // namespace Pellmoor::Splashfin
