/*
 * Works in the physics step: it compares squared lengths, moves only when past the leash, then
 * reads the position again so that the facing matches the place just reached. The damping velocity
 * carries over between steps.
 */
#include "world/FollowByDistance.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FollowByDistance::Reflect(TypeBuilder<FollowByDistance>& t) {
    t.PELLMOOR_FIELD(offset)
        .PELLMOOR_FIELD(target)
        .PELLMOOR_FIELD(smoothTime);
}

// Has to run again after offset is changed directly, or the distance test keeps the old length.
void FollowByDistance::Init() { _sqrOffset = offset * offset; }

void FollowByDistance::Start() { Init(); }

void FollowByDistance::SetTarget(Transform* newTarget, float targetOffset) {
    target = Ref<Transform>(newTarget);
    if (targetOffset > 0.0f) {
        offset = targetOffset;
        _sqrOffset = targetOffset * targetOffset;
    }
}

void FollowByDistance::FixedUpdate() {
    if (!target) return;
    Transform* own = transform();
    const Vector3 toTarget = target->position() - own->position();
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance > _sqrOffset) {
        // With offset 1, a target 5 units away puts the goal 4 units along the line to it.
        const Vector3 goal = target->position() - toTarget.normalized() * offset;
        own->SetPosition(Vector3::SmoothDamp(own->position(), goal, _velocity, smoothTime, Time::fixedDeltaTime()));
    }
    // Sitting on the target there is no direction to face: keep the rotation.
    const Vector3 look = target->position() - own->position();
    if (look.sqrMagnitude() > 1e-10f) own->SetRotation(Quaternion::LookRotation(look));
}

}  // namespace Pellmoor::Splashfin
