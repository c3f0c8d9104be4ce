/*
 * Moves its transform toward target plus offset, either in one jump or by one spring step per
 * FixedUpdate. The setters only store values, so a change shows at the next step or jump.
 */
#include "world/SmoothFollow.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SmoothFollow::Reflect(TypeBuilder<SmoothFollow>& t) {
    t.PELLMOOR_FIELD(offset)
        .PELLMOOR_FIELD(target)
        .PELLMOOR_FIELD(smoothTime)
        .Method("StickToTarget", &SmoothFollow::StickToTarget)
        .Method("SetSmoothTime", &SmoothFollow::SetSmoothTime);
}

void SmoothFollow::SetTarget(Transform* value) { target = Ref<Transform>(value); }

void SmoothFollow::StickToTarget() {
    if (target) transform()->SetPosition(target->position() + offset);
}

// One whole physics step per call: slow motion runs fewer steps, so the
// spring follows game time.
void SmoothFollow::FixedUpdate() {
    if (!target) return;
    Transform* rig = transform();
    // The position is read afresh, so after StickToTarget the spring goes on from the new place.
    // _velocity is a member because each step needs the speed the last one left.
    rig->SetPosition(Vector3::SmoothDamp(rig->position(), target->position() + offset, _velocity, smoothTime,
                                         Time::fixedDeltaTime()));
}

}  // namespace Pellmoor::Splashfin
