/*
 * Plays a position tween on its own transform, launched by Start or by a call to StartAnimation.
 */
#include "world/TweenMoveAnimation.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TweenMoveAnimation::Reflect(TypeBuilder<TweenMoveAnimation>& t) {
    t.PELLMOOR_FIELD(startPos)
        .PELLMOOR_FIELD(targetPos)
        .PELLMOOR_FIELD(duration)
        .PELLMOOR_FIELD(easeType)
        .PELLMOOR_FIELD(loopType)
        .PELLMOOR_FIELD(animateOnStart)
        .PELLMOOR_FIELD(loops)
        .Method("StartAnimation", &TweenMoveAnimation::StartAnimation);
}

void TweenMoveAnimation::StartAnimation() {
    // Ends earlier tweens on this transform first, so that none competes with the new one or moves
    // the object after it is placed at startPos.
    Tweens::Complete(transform());
    transform()->SetLocalPosition(startPos);
    Tweens::LocalMove(transform(), targetPos, duration).SetEase(easeType).SetLoops(loops, loopType);
}

void TweenMoveAnimation::Start() {
    if (animateOnStart) StartAnimation();
}

// OnEnable is not overridden here, so enabling the component again does not by itself start a new
// move.
void TweenMoveAnimation::OnDisable() { Tweens::Kill(transform()); }

}  // namespace Pellmoor::Splashfin
