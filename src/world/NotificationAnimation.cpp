/*
 * Runs a repeating tween cycle in three steps: DoAnimate, Wiggle, Settle, then DoAnimate again,
 * each begun when a tween of the step before completes. The height read at the start of a cycle is
 * handed along as startY, so Settle can return to it.
 */
#include "world/NotificationAnimation.h"

#include "platform/core/FieldTypes.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void NotificationAnimation::Reflect(TypeBuilder<NotificationAnimation>& t) {
    t.PELLMOOR_FIELD(endEulers).Method("DoAnimate", &NotificationAnimation::DoAnimate);
}

void NotificationAnimation::OnEnable() { DoAnimate(); }

void NotificationAnimation::OnDisable() { Tweens::Kill(transform()); }

// Each step chains on the scale tween of the step before; the tweens belong
// to the transform, so disabling (or destroying) ends the chain.
void NotificationAnimation::DoAnimate() {
    Transform* own = transform();
    const float startY = own->localPosition().y;
    // Set at once, before the delay, so the wiggle later starts from this end of its swing.
    own->SetRotation(Quaternion::Euler(-endEulers));
    Tweens::LocalMoveY(own, startY + kRise, kRiseTime).SetEase(Ease::InOutBack).SetDelay(kStartDelay);
    // The callback runs later, so it checks through a Ref that the component is still there and
    // enabled.
    Ref<NotificationAnimation> self(this);
    Tweens::Scale(own, kGrownScale, kRiseTime)
        .SetEase(Ease::InOutBack)
        .SetDelay(kStartDelay)
        .OnComplete([self, startY] {
            if (self && self->isActiveAndEnabled()) self->Wiggle(startY);
        });
}

// There, back, there.
void NotificationAnimation::Wiggle(float startY) {
    Ref<NotificationAnimation> self(this);
    // An odd number of yoyo passes ends at endEulers: by default -15 to 15, back to -15, then 15
    // degrees, 0.75 s in all. Settle turns it back from there.
    Tweens::Rotate(transform(), endEulers, kWiggleTime)
        .SetEase(Ease::InOutBack)
        .SetLoops(kWiggleLoops, LoopType::Yoyo)
        .OnComplete([self, startY] {
            if (self && self->isActiveAndEnabled()) self->Settle(startY);
        });
}

void NotificationAnimation::Settle(float startY) {
    Transform* own = transform();
    Tweens::Rotate(own, -endEulers, kWiggleTime).SetEase(Ease::InOutBack);
    Tweens::LocalMoveY(own, startY, kRiseTime).SetEase(Ease::InOutBack);
    Ref<NotificationAnimation> self(this);
    Tweens::Scale(own, 1.0f, kRiseTime).SetEase(Ease::InOutBack).OnComplete([self] {
        if (self && self->isActiveAndEnabled()) self->DoAnimate();
    });
}

}  // namespace Pellmoor::Splashfin
