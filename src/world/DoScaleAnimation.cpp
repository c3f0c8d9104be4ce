/*
 * Sets the starting scale at once, even when a start delay is configured, then creates and
 * configures the tween.
 */
#include "world/DoScaleAnimation.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DoScaleAnimation::DoAnimate() {
    transform()->SetLocalScale(startValue);
    Tween tween = Tweens::Scale(transform(), targetValue, duration);
    Configure(tween);
}

}  // namespace Pellmoor::Splashfin
