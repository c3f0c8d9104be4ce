/*
 * Relays the engine's lifecycle calls to wired callback lists, one list per handler, and keeps no
 * state of its own.
 */
#include "core/MonoEventsCaller.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void MonoEventsCaller::Reflect(TypeBuilder<MonoEventsCaller>& t) {
    t.PELLMOOR_FIELD(onAwake)
        .PELLMOOR_FIELD(onStart)
        .PELLMOOR_FIELD(onEnable)
        .PELLMOOR_FIELD(onDestroy)
        .PELLMOOR_FIELD(onApplicationQuit)
        .PELLMOOR_FIELD(onApplicationUnfocus)
        .PELLMOOR_FIELD(onUpdate)
        .ExecutionOrder(kExecutionOrder);
}

void MonoEventsCaller::Awake() { onAwake.Invoke(); }

void MonoEventsCaller::Start() { onStart.Invoke(); }

// Can run again after each re-enable, so callbacks wired here must bear repeating.
void MonoEventsCaller::OnEnable() { onEnable.Invoke(); }

void MonoEventsCaller::Update() { onUpdate.Invoke(); }

void MonoEventsCaller::OnDestroy() { onDestroy.Invoke(); }

void MonoEventsCaller::OnApplicationQuit() { onApplicationQuit.Invoke(); }

void MonoEventsCaller::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) onApplicationUnfocus.Invoke();
}

}  // namespace Pellmoor::Splashfin
