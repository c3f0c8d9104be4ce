#include "world/TweenMoveAnimation.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(TweenMoveAnimation)

void TweenMoveAnimation::Reflect(TypeBuilder<TweenMoveAnimation>& t) {
    t.Field("startPos", &TweenMoveAnimation::startPos)
        .Field("targetPos", &TweenMoveAnimation::targetPos)
        .Field("duration", &TweenMoveAnimation::duration)
        .Field("easeType", &TweenMoveAnimation::easeType)
        .Field("loopType", &TweenMoveAnimation::loopType)
        .Field("animateOnStart", &TweenMoveAnimation::animateOnStart)
        .Field("loops", &TweenMoveAnimation::loops)
        .Method("StartAnimation", &TweenMoveAnimation::StartAnimation);
}

void TweenMoveAnimation::StartAnimation() {
    Tweens::Complete(transform());
    transform()->SetLocalPosition(startPos);
    Tweens::LocalMove(transform(), targetPos, duration).SetEase(easeType).SetLoops(loops, loopType);
}

void TweenMoveAnimation::Start() {
    if (animateOnStart) StartAnimation();
}

void TweenMoveAnimation::OnDisable() { Tweens::Kill(transform()); }

}  // namespace Pellmoor::Splashfin
