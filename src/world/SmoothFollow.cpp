#include "world/SmoothFollow.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SmoothFollow)

void SmoothFollow::Reflect(TypeBuilder<SmoothFollow>& t) {
    t.Field("offset", &SmoothFollow::offset)
        .Field("target", &SmoothFollow::target)
        .Field("smoothTime", &SmoothFollow::smoothTime)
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
    rig->SetPosition(Vector3::SmoothDamp(rig->position(), target->position() + offset, _velocity, smoothTime,
                                         Time::fixedDeltaTime()));
}

}  // namespace Pellmoor::Splashfin
