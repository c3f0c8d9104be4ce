/*
 * Feeds the current and target positions through Vector3::SmoothDamp each physics step, with
 * _velocity carried between steps to keep the motion continuous; without a target the object stays
 * put.
 */
#include "world/SmoothDamp.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SmoothDamp::Reflect(TypeBuilder<SmoothDamp>& t) {
    t.PELLMOOR_FIELD(target).PELLMOOR_FIELD(smoothTime);
}

void SmoothDamp::FixedUpdate() {
    if (!target) return;
    Transform* own = transform();
    own->SetPosition(
        Vector3::SmoothDamp(own->position(), target->position(), _velocity, smoothTime, Time::fixedDeltaTime()));
}

}  // namespace Pellmoor::Splashfin
