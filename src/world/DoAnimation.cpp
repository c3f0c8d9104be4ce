#include "world/DoAnimation.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(DoAnimation)

void DoAnimation::Reflect(TypeBuilder<DoAnimation>& t) {
    t.Field("startValue", &DoAnimation::startValue)
        .Field("targetValue", &DoAnimation::targetValue)
        .Field("duration", &DoAnimation::duration)
        .Field("easeType", &DoAnimation::easeType)
        .Field("loopType", &DoAnimation::loopType)
        .Field("animateOnStart", &DoAnimation::animateOnStart)
        .Field("animateOnEnable", &DoAnimation::animateOnEnable)
        .Field("loops", &DoAnimation::loops)
        .Field("startDelay", &DoAnimation::startDelay)
        .Method("StartAnimation", static_cast<void (DoAnimation::*)()>(&DoAnimation::StartAnimation));
}

void DoAnimation::StartAnimation() { StartAnimation(true); }

void DoAnimation::StartAnimation(bool doComplete) {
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
