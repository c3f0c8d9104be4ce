#include "world/SmoothDamp.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SmoothDamp)

void SmoothDamp::Reflect(TypeBuilder<SmoothDamp>& t) {
    t.Field("target", &SmoothDamp::target).Field("smoothTime", &SmoothDamp::smoothTime);
}

void SmoothDamp::FixedUpdate() {
    if (!target) return;
    Transform* own = transform();
    own->SetPosition(
        Vector3::SmoothDamp(own->position(), target->position(), _velocity, smoothTime, Time::fixedDeltaTime()));
}

}  // namespace Pellmoor::Splashfin
