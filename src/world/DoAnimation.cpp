/*
 * Shared start, stop and option handling for tween animations, where a subclass's DoAnimate
 * supplies the tween itself. Start, OnEnable and outside callers all pass through StartAnimation,
 * which ends the running tweens if asked and then calls DoAnimate.
 */
#include "world/DoAnimation.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

// StartAnimation is overloaded, so the cast picks the version without parameters.
void DoAnimation::Reflect(TypeBuilder<DoAnimation>& t) {
    t.PELLMOOR_FIELD(startValue)
        .PELLMOOR_FIELD(targetValue)
        .PELLMOOR_FIELD(duration)
        .PELLMOOR_FIELD(easeType)
        .PELLMOOR_FIELD(loopType)
        .PELLMOOR_FIELD(animateOnStart)
        .PELLMOOR_FIELD(animateOnEnable)
        .PELLMOOR_FIELD(loops)
        .PELLMOOR_FIELD(startDelay)
        .Method("StartAnimation", static_cast<void (DoAnimation::*)()>(&DoAnimation::StartAnimation));
}

void DoAnimation::StartAnimation() { StartAnimation(true); }

void DoAnimation::StartAnimation(bool doComplete) {
    // Works by transform, so it also completes tweens that other components started on it.
    if (doComplete) Tweens::Complete(transform());
    DoAnimate();
}

void DoAnimation::Start() {
    if (animateOnStart) StartAnimation();
}

void DoAnimation::OnEnable() {
    if (animateOnEnable) StartAnimation();
}

void DoAnimation::OnDisable() { Tweens::Kill(transform()); }

void DoAnimation::Configure(Tween& tween) const {
    tween.SetEase(easeType).SetLoops(loops, loopType).SetDelay(startDelay);
}

}  // namespace Pellmoor::Splashfin
