#include "world/CurvedRotationAnimation.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(CurvedRotationAnimation)

void CurvedRotationAnimation::Reflect(TypeBuilder<CurvedRotationAnimation>& t) {
    t.Field("startRotate", &CurvedRotationAnimation::startRotate)
        .Field("endRotate", &CurvedRotationAnimation::endRotate)
        .Field("rotateTime", &CurvedRotationAnimation::rotateTime)
        .Field("progressCurve", &CurvedRotationAnimation::progressCurve);
}

void CurvedRotationAnimation::Update() {
    _currentTime += Time::deltaTime();
    if (_currentTime > 1.0f) _currentTime -= 1.0f;
    const float lambda = progressCurve.Evaluate(_currentTime);
    transform()->SetLocalRotation(Quaternion::Euler(startRotate * (1.0f - lambda) + endRotate * lambda));
}

}  // namespace Pellmoor::Splashfin
