/*
 * Runs the breaking of a crate as a chain on one timer. OnTrigger bursts it and drops the toys,
 * HidePieces shrinks the pieces after hideTime, and Vanish removes the object after animateTime,
 * 1.5 seconds in all with the default values. The pieces collected in _bodies at the burst serve
 * the drop, the shrinking and the clean-up in OnDisable.
 */
#include "match/DestroyablePowerup.h"

#include "core/ComponentUtils.h"
#include "core/ScriptableEvent.h"
#include "core/TimerBehaviour.h"
#include "match/DeathMatchAgent.h"
#include "match/FractureObject.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "services/Vibrator.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DestroyablePowerup::Reflect(TypeBuilder<DestroyablePowerup>& t) {
    t.PELLMOOR_FIELD(myCollider)
        .PELLMOOR_FIELD(hideTime)
        .PELLMOOR_FIELD(animateTime)
        .PELLMOOR_FIELD(timer)
        .PELLMOOR_FIELD(onDestroyEvent)
        .PELLMOOR_FIELD(destroyRadius)
        .PELLMOOR_FIELD(onPlayerActionCallback)
        .Method("OnTrigger", &DestroyablePowerup::OnTrigger);
}

TimerBehaviour* DestroyablePowerup::Timer() {
    if (!timer) timer = Ref<TimerBehaviour>(ComponentUtils::GetComponentSafe<TimerBehaviour>(gameObject()));
    return timer.get();
}

void DestroyablePowerup::OnTrigger(Collider* other) {
    // The collider going off keeps the crate from triggering again; the flag
    // also covers a second contact reported in the same step.
    if (_broken || !other) return;
    _broken = true;
    if (myCollider) myCollider->SetEnabled(false);
    const DeathMatchAgent* agent = other->gameObject()->GetComponentInParent<DeathMatchAgent>();
    const bool byPlayer = agent && agent->IsPlayer();
    if (byPlayer) onPlayerActionCallback.Invoke();

    // Without a FractureObject the list stays empty: no toy is dropped and nothing shrinks, but
    // the crate still goes away.
    _bodies.clear();
    if (auto* fracture = GetComponent<FractureObject>()) {
        fracture->Explode();
        _bodies = fracture->GetBodies();
    }
    if (TimerBehaviour* t = Timer()) {
        // The callback runs later, so it holds a Ref and tests it before use instead of relying on
        // a raw this.
        Ref<DestroyablePowerup> self(this);
        t->StartTimer(hideTime, [self] {
            if (self) self->HidePieces();
        });
    } else {
        Vanish();
    }
    if (byPlayer) Vibrator::Vibrate(Vibrator::VibrationType::PowerupFound);
    DropToys();
}

void DestroyablePowerup::DropToys() {
    for (const Ref<Rigidbody>& piece : _bodies) {
        if (!piece || !onDestroyEvent) continue;
        // The position is written anew before each Invoke because all pieces share the one event
        // object. Each toy lands at most destroyRadius from its piece.
        onDestroyEvent->VectorParameter = piece->transform()->position() + Random::insideUnitSphere() * destroyRadius;
        onDestroyEvent->Invoke();
    }
}

void DestroyablePowerup::HidePieces() {
    for (const Ref<Rigidbody>& piece : _bodies)
        if (piece) Tweens::Scale(piece->transform(), Vector3::zero(), animateTime).SetEase(Ease::InBack);
    if (TimerBehaviour* t = Timer()) {
        Ref<DestroyablePowerup> self(this);
        // The wait equals the length of the shrinking, so the crate goes when its pieces have
        // reached zero size.
        t->StartTimer(animateTime, [self] {
            if (self) self->Vanish();
        });
    } else {
        Vanish();
    }
}

void DestroyablePowerup::Vanish() {
    gameObject()->SetActive(false);
    Object::Destroy(gameObject());
}

void DestroyablePowerup::OnDisable() {
    // The scale tweens belong to the pieces' transforms, so they are stopped here in case the
    // crate is disabled halfway through the shrinking.
    for (const Ref<Rigidbody>& piece : _bodies)
        if (piece) Tweens::Kill(piece->transform());
}

}  // namespace Pellmoor::Splashfin
