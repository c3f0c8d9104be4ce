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
        .Method("StickToTarget", &SmoothFollow::StickToTarget);
}

void SmoothFollow::SetTarget(Transform* value) { target = Ref<Transform>(value); }

void SmoothFollow::StickToTarget() {
    if (target) transform()->setPosition(target->position() + offset);
}

void SmoothFollow::FixedUpdate() {
    if (!target) return;
    Transform* rig = transform();
    rig->setPosition(
        Vector3::SmoothDamp(rig->position(), target->position() + offset, _velocity, smoothTime, Time::deltaTime()));
}

}  // namespace Pellmoor::Splashfin
