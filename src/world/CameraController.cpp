/*
 * Subscribes to the listed events while enabled and answers each with one camera shake, using the
 * four shake settings as they are at that moment.
 */
#include "world/CameraController.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "world/CameraShaker.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CameraController::Reflect(TypeBuilder<CameraController>& t) {
    t.PELLMOOR_FIELD(shakeEvents)
        .PELLMOOR_FIELD(magnitude)
        .PELLMOOR_FIELD(roughness)
        .PELLMOOR_FIELD(fadeIn)
        .PELLMOOR_FIELD(fadeOut);
}

void CameraController::OnEnable() {
    for (const Ref<ScriptableEvent>& e : shakeEvents)
        if (e) e->Subscribe(this);  // a repeated event is subscribed once
}

void CameraController::OnDisable() {
    // Walks the same list as OnEnable, so an event taken out of shakeEvents in between would stay
    // subscribed.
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
        // Stops at the first match, so an event listed twice still shakes the camera once.
        return;
    }
}

}  // namespace Pellmoor::Splashfin
