/*
 * Sets the starting angles, then creates a rotation tween in RotateMode::Fast and passes it to
 * Configure for the shared options.
 */
#include "world/DoRotateAnimation.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DoRotateAnimation::DoAnimate() {
    transform()->SetLocalEulerAngles(startValue);
    Tween tween = Tweens::LocalRotate(transform(), targetValue, duration, RotateMode::Fast);
    Configure(tween);
}

}  // namespace Pellmoor::Splashfin
