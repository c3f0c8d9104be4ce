/*
 * Hands a camera rig's SmoothFollow the transform it should follow, and does nothing when the rig
 * or its follower is missing.
 */
#include "world/CameraFollowSetter.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/SmoothFollow.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CameraFollowSetter::Reflect(TypeBuilder<CameraFollowSetter>& t) {
    t.PELLMOOR_FIELD(followTarget);
}

void CameraFollowSetter::SetCamera(Transform* cameraController, bool stickTo) {
    if (!cameraController) return;
    auto* follow = cameraController->gameObject()->GetComponent<SmoothFollow>();
    if (!follow) return;
    follow->SetTarget(followTarget ? followTarget.get() : transform());
    // Comes after SetTarget, so that the jump goes to the new target.
    if (stickTo) follow->StickToTarget();
}

}  // namespace Pellmoor::Splashfin
