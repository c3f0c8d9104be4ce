/*
 * Runs a pickup's appear, win and disappear animations by tweening the scale of its body and, on a
 * win, raising a separate value object. Win and Disappear first stop whatever is still running,
 * then build a new _seq whose completion may destroy the game object. Body and value tweens can
 * also run outside _seq, so stopping everything means killing both the sequence and the tweens on
 * those transforms. Durations come from the settings asset, or from defaults when it is empty.
 */
#include "match/CoinAnimator.h"

#include "match/CoinAnimatorSettings.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "world/DoAnimation.h"
#include "world/FxManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CoinAnimator::Reflect(TypeBuilder<CoinAnimator>& t) {
    t.PELLMOOR_FIELD(targetTransform)
        .PELLMOOR_FIELD(valueTransform)
        .PELLMOOR_FIELD(settings)
        .PELLMOOR_FIELD(animationType)
        .PELLMOOR_FIELD(additionalAnimations)
        .PELLMOOR_FIELD(onDestroyFxType)
        .Method("Appear", &CoinAnimator::Appear);
}

namespace {
constexpr float kAppearDefault = 0.5f;
constexpr float kDisappearDefault = 0.75f;
}  // namespace

float CoinAnimator::AppearDuration() const { return settings ? settings->AppearDuration() : kAppearDefault; }
float CoinAnimator::DisappearDuration() const {
    return settings ? settings->DisappearDuration() : kDisappearDefault;
}

// Without an authored body the pickup's own transform animates.
Transform* CoinAnimator::Body() { return targetTransform ? targetTransform.get() : transform(); }

void CoinAnimator::Appear() {
    Transform* body = Body();
    // Shrinks the body before the tween starts, so it grows from kSmallScale and not from the
    // scale it happened to have.
    body->SetLocalScale(Vector3::one() * kSmallScale);
    Tweens::Scale(body, Vector3::one(), AppearDuration()).SetEase(Ease::OutBack);
}

// Shared end of Win and Disappear; with false the object stays in the scene once the animation is
// over.
void CoinAnimator::DestroyStep(bool destroyOnFinish) {
    if (destroyOnFinish) Object::Destroy(gameObject());
}

void CoinAnimator::RiseValue(int unitPower) {
    if (!valueTransform) return;
    Transform* value = valueTransform.get();
    value->gameObject()->SetActive(true);
    // Without settings the target is the current height, so the value only grows and does not
    // rise.
    const float y = settings ? settings->GetTargetY(unitPower) : value->localPosition().y;
    Tweens::LocalMoveY(value, y, DisappearDuration()).SetEase(Ease::InOutBack);
    Tweens::Scale(value, Vector3::one() * 1.5f, DisappearDuration()).SetEase(Ease::InOutBack);
}

void CoinAnimator::StartAdditionalAnimations() {
    for (const Ref<DoAnimation>& animation : additionalAnimations)
        if (animation) animation->StartAnimation();
}

void CoinAnimator::KillRunning() {
    // An appear (or an earlier win) still scaling the body would fight the
    // new animation for the same transform.
    _seq.Kill();
    // The appear tween and the balloon pop are started directly on the body, outside _seq, so they
    // have to be killed by target.
    Tweens::Kill(Body());
    if (valueTransform) Tweens::Kill(valueTransform.get());
}

void CoinAnimator::Win(int unitPower, bool destroyOnFinish) {
    KillRunning();
    Transform* body = Body();
    const float d = DisappearDuration();
    // The completion runs later, so it holds a Ref and tests it before calling back into this
    // component.
    Ref<CoinAnimator> self(this);
    auto destroy = [self, destroyOnFinish] {
        if (self) self->DestroyStep(destroyOnFinish);
    };
    switch (animationType) {
        case CoinAnimationType::Gates:
            // A killed appear may have left the body part-grown; the win starts from full size.
            body->SetLocalScale(Vector3::one());
            _seq = Tweens::NewSequence();
            // Swells for half the duration, then shrinks for the other half: 0.375 each with the
            // default 0.75.
            _seq.Append(Tweens::Scale(body, Vector3(1.25f, 1.5f, 1.25f), d * 0.5f).SetEase(Ease::OutBack))
                .Append(Tweens::Scale(body, Vector3::one() * kSmallScale, d * 0.5f).SetEase(Ease::InCirc))
                .SetTarget(this)
                .OnComplete(destroy);
            RiseValue(unitPower);
            StartAdditionalAnimations();
            break;
        // Shrinks in a single step over the full duration, with no swell first.
        case CoinAnimationType::Obstacle:
            body->SetLocalScale(Vector3::one());
            _seq = Tweens::NewSequence();
            _seq.Append(Tweens::Scale(body, Vector3::one() * kSmallScale, d).SetEase(Ease::InBack))
                .SetTarget(this)
                .OnComplete(destroy);
            RiseValue(unitPower);
            StartAdditionalAnimations();
            break;
        case CoinAnimationType::Balloon: {
            Ref<Transform> bodyRef(body);
            // The pop hides the body after kBalloonPopTime, separately from _seq. The sequence
            // below is just a wait as long as the value's rise, after which the destroy step runs.
            Tweens::Scale(body, Vector3::one() * 1.2f, kBalloonPopTime).OnComplete([bodyRef] {
                if (bodyRef) bodyRef->gameObject()->SetActive(false);
            });
            _seq = Tweens::NewSequence();
            _seq.AppendInterval(d).SetTarget(this).OnComplete(destroy);
            RiseValue(unitPower);
            // The effect is optional: without an effects manager the balloon still pops and the
            // destroy step is still scheduled.
            if (FxManager::IsExists())
                FxManager::Instance()->SpawnEffect(onDestroyFxType, body->position(), Quaternion::identity());
            break;
        }
    }
}

void CoinAnimator::Disappear(bool destroyOnFinish) {
    KillRunning();
    Transform* body = Body();
    body->SetLocalScale(Vector3::one());
    Ref<CoinAnimator> self(this);
    _seq = Tweens::NewSequence();
    // Takes a quarter of the normal time, 0.1875 by default, as there is no value to show.
    _seq.Append(Tweens::Scale(body, Vector3::one() * kSmallScale, DisappearDuration() * 0.25f).SetEase(Ease::InCirc))
        .SetTarget(this)
        .OnComplete([self, destroyOnFinish] {
            if (self) self->DestroyStep(destroyOnFinish);
        });
}

void CoinAnimator::OnDisable() {
    if (targetTransform) Tweens::Kill(targetTransform.get());
    // The value's rise is never part of _seq, so killing the sequence alone would leave it
    // running.
    if (valueTransform) Tweens::Kill(valueTransform.get());
    _seq.Kill();
}

}  // namespace Pellmoor::Splashfin
