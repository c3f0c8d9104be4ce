#include "world/CameraController.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Log.h"
#include "world/CameraShaker.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(CameraController)

void CameraController::Reflect(TypeBuilder<CameraController>& t) {
    t.Field("shakeEvents", &CameraController::shakeEvents)
        .Field("magnitude", &CameraController::magnitude)
        .Field("roughness", &CameraController::roughness)
        .Field("fadeIn", &CameraController::fadeIn)
        .Field("fadeOut", &CameraController::fadeOut);
}

void CameraController::OnEnable() {
    for (const Ref<ScriptableEvent>& e : shakeEvents)
        if (e) e->Subscribe(this);  // a repeated event is subscribed once
}

void CameraController::OnDisable() {
    for (const Ref<ScriptableEvent>& e : shakeEvents)
        if (e) e->Unsubscribe(this);
}

void CameraController::OnEvent(ScriptableEvent* e) {
    if (!e) return;
    for (const Ref<ScriptableEvent>& listed : shakeEvents) {
        if (listed.get() != e) continue;
        if (CameraShaker* shaker = CameraShaker::Instance()) {
            shaker->ShakeOnce(magnitude, roughness, fadeIn, fadeOut);
        } else if (!_reportedMissingShaker) {
            _reportedMissingShaker = true;
            Log::Error("CameraController '" + name() + "': no CameraShaker in the scene; shakes are skipped");
        }
        return;
    }
}

}  // namespace Pellmoor::Splashfin
