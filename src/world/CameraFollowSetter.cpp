#include "world/CameraFollowSetter.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/SmoothFollow.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(CameraFollowSetter)

void CameraFollowSetter::Reflect(TypeBuilder<CameraFollowSetter>& t) {
    t.Field("followTarget", &CameraFollowSetter::followTarget);
}

void CameraFollowSetter::SetCamera(Transform* cameraController, bool stickTo) {
    if (!cameraController) return;
    auto* follow = cameraController->gameObject()->GetComponent<SmoothFollow>();
    if (!follow) return;
    follow->SetTarget(followTarget ? followTarget.get() : transform());
    if (stickTo) follow->StickToTarget();
}

}  // namespace Pellmoor::Splashfin
