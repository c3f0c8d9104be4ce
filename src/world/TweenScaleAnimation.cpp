/*
 * Plays a scale tween on its own transform, launched from Start, from OnEnable or by a call to
 * StartAnimation, and stopped by OnDisable.
 */
#include "world/TweenScaleAnimation.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TweenScaleAnimation::Reflect(TypeBuilder<TweenScaleAnimation>& t) {
    t.PELLMOOR_FIELD(startScale)
        .PELLMOOR_FIELD(targetScale)
        .PELLMOOR_FIELD(duration)
        .PELLMOOR_FIELD(easeType)
        .PELLMOOR_FIELD(loopType)
        .PELLMOOR_FIELD(randomizeStartTime)
        .PELLMOOR_FIELD(animateOnStart)
        .PELLMOOR_FIELD(animateOnEnable)
        .PELLMOOR_FIELD(loops)
        .Method("StartAnimation", &TweenScaleAnimation::StartAnimation);
}

void TweenScaleAnimation::StartAnimation() {
    // Comes before the scale is set, since completing an earlier tween may itself write the scale.
    Tweens::Complete(transform());
    transform()->SetLocalScale(startScale);
    Tweens::Scale(transform(), targetScale, duration).SetEase(easeType).SetLoops(loops, loopType);
}

void TweenScaleAnimation::Start() {
    if (animateOnStart) StartAnimation();
}

// Brings the tween back after OnDisable has killed it. With both flags set, the later of the two
// launches completes the earlier tween and begins again from startScale.
void TweenScaleAnimation::OnEnable() {
    if (animateOnEnable) StartAnimation();
}

void TweenScaleAnimation::OnDisable() { Tweens::Kill(transform()); }

}  // namespace Pellmoor::Splashfin
