/*
 * Names the core component and asset types in one place, so that content can refer to them.
 */
#include "core/CoreModule.h"

#include "core/MonoEvent.h"
#include "core/MonoEventsCaller.h"
#include "core/SceneObjectTimer.h"
#include "core/ScriptableEvent.h"
#include "core/SimpleListSpawner.h"
#include "core/SimpleObjectSpawner.h"
#include "core/TimerBehaviour.h"
#include "core/TriggerFilter.h"
#include "core/UIGradient.h"
#include "platform/core/TypeInfo.h"

namespace Pellmoor::Splashfin {

// The results of TypeOf are ignored; the calls are made for their effect. Run this before loading
// content that uses these types by name.
void CoreModule::Register() {
    Platform::TypeOf<ScriptableEvent>();
    Platform::TypeOf<UIGradient>();
    Platform::TypeOf<TimerBehaviour>();
    Platform::TypeOf<SceneObjectTimer>();
    Platform::TypeOf<MonoEventsCaller>();
    Platform::TypeOf<MonoEvent>();
    Platform::TypeOf<TriggerFilter>();
    Platform::TypeOf<SimpleObjectSpawner>();
    Platform::TypeOf<SimpleListSpawner>();
}

}  // namespace Pellmoor::Splashfin
