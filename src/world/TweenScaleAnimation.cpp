#include "world/TweenScaleAnimation.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(TweenScaleAnimation)

void TweenScaleAnimation::Reflect(TypeBuilder<TweenScaleAnimation>& t) {
    t.Field("startScale", &TweenScaleAnimation::startScale)
        .Field("targetScale", &TweenScaleAnimation::targetScale)
        .Field("duration", &TweenScaleAnimation::duration)
        .Field("easeType", &TweenScaleAnimation::easeType)
        .Field("loopType", &TweenScaleAnimation::loopType)
        .Field("randomizeStartTime", &TweenScaleAnimation::randomizeStartTime)
        .Field("animateOnStart", &TweenScaleAnimation::animateOnStart)
        .Field("animateOnEnable", &TweenScaleAnimation::animateOnEnable)
        .Field("loops", &TweenScaleAnimation::loops)
        .Method("StartAnimation", &TweenScaleAnimation::StartAnimation);
}

void TweenScaleAnimation::StartAnimation() {
    Tweens::Complete(transform());
    transform()->SetLocalScale(startScale);
    Tweens::Scale(transform(), targetScale, duration).SetEase(easeType).SetLoops(loops, loopType);
}

void TweenScaleAnimation::Start() {
    if (animateOnStart) StartAnimation();
}

void TweenScaleAnimation::OnEnable() {
    if (animateOnEnable) StartAnimation();
}

void TweenScaleAnimation::OnDisable() { Tweens::Kill(transform()); }

}  // namespace Pellmoor::Splashfin
