#include "world/SimpleRotationAnimation.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SimpleRotationAnimation)

void SimpleRotationAnimation::Reflect(TypeBuilder<SimpleRotationAnimation>& t) {
    t.Field("rotateSpeed", &SimpleRotationAnimation::rotateSpeed)
        .Field("localRotation", &SimpleRotationAnimation::localRotation);
}

void SimpleRotationAnimation::FixedUpdate() {
    Transform* own = transform();
    // A physics step is a whole step of game time (slow motion runs fewer).
    const Vector3 step = rotateSpeed * Time::fixedDeltaTime();
    if (localRotation)
        own->setLocalEulerAngles(own->localEulerAngles() + step);
    else
        own->setEulerAngles(own->eulerAngles() + step);
}

}  // namespace Pellmoor::Splashfin
