/*
 * Runs a unit's death as one chain. ShowEffect fills _bodies from the ragdoll, pushes the parts
 * apart and starts a timer, the timer calls AnimateRigidbodies, and a second run of that timer
 * calls Hide. The steps after the burst all work from _bodies, so the ragdoll has to be read
 * first. A unit without a RagdollController leaves the list empty: no drops are raised and nothing
 * shrinks, but the timers still run and the unit itself is still hidden.
 */
#include "world/UnitDeathEffect.h"

#include "core/ScriptableEvent.h"
#include "core/TimerBehaviour.h"
#include "match/DMScaleByPower.h"
#include "match/HumanAnimator.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "world/RagdollController.h"
#include "world/UnitBlood.h"
#include "world/VornholtGrowBone.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitDeathEffect::Reflect(TypeBuilder<UnitDeathEffect>& t) {
    t.PELLMOOR_FIELD(explosionForce)
        .PELLMOOR_FIELD(explosionRadius)
        .PELLMOOR_FIELD(timer)
        .PELLMOOR_FIELD(growBone)
        .PELLMOOR_FIELD(onDestroyEvent)
        .PELLMOOR_FIELD(destroyRadius)
        .PELLMOOR_FIELD(scaleReference)
        .Method("ShowEffect", &UnitDeathEffect::ShowEffect);
}

float UnitDeathEffect::UnitSize() const {
    // Only the x scale is read, so a uniform scale is assumed; 1 is the fallback when there is no
    // transform.
    if (scaleReference) return scaleReference->localScale().x;
    return transform() ? transform()->localScale().x : 1.0f;
}

TimerBehaviour* UnitDeathEffect::Timer() {
    // The timer found or added here is kept in the field, so both delays of the sequence run on
    // the same one.
    if (!timer && gameObject()) timer = Ref<TimerBehaviour>(gameObject()->GetOrAddComponent<TimerBehaviour>());
    return timer.get();
}

void UnitDeathEffect::ShowEffect(bool invokeOnDestroyEvent) {
    if (_shown || !gameObject()) return;
    // Set before any other work, so a listener that calls ShowEffect again from inside the drop
    // event returns at the guard above.
    _shown = true;
    if (!invokeOnDestroyEvent) onDestroyEvent = Ref<ScriptableEvent>();

    if (auto* grow = GetComponent<DMScaleByPower>()) grow->SetEnabled(false);
    if (auto* animator = gameObject()->GetComponentInChildren<HumanAnimator>(true)) animator->Enable(false);

    if (auto* ragdoll = GetComponent<RagdollController>()) {
        // The parts are collected and switched to physics before the list is taken and pushed.
        ragdoll->GrabRigidbodies();
        ragdoll->EnableRagdoll(true);
        _bodies = ragdoll->GetBodyParts();
        const Vector3 p = transform()->position();
        const float s = UnitSize();
        Transform* unitParent = transform()->parent();
        for (const Ref<Rigidbody>& part : _bodies) {
            if (!part) continue;
            // The parts become siblings of the unit, which is why Hide has to deactivate them one
            // by one.
            part->transform()->SetParent(unitParent, true);
            // The centre lies one unit below the unit's position, so the push also lifts the
            // parts. With the default values a unit of size 2 gets force 20 and radius 20; the
            // one-unit offset is not scaled.
            part->AddExplosionForce(s * explosionForce, p - Vector3::up(), s * explosionRadius);
        }
    }

    if (growBone) growBone->SetEnabled(false);
    if (TimerBehaviour* t = Timer()) {
        // The callback runs much later, so it holds a Ref and tests it instead of using a bare
        // this.
        Ref<UnitDeathEffect> self(this);
        t->StartTimer(kShrinkDelay, [self] {
            if (self) self->AnimateRigidbodies();
        });
    }

    if (auto* blood = GetComponent<UnitBlood>()) {
        blood->ShowBodyBlood();
        blood->ShowFloorBlood();
    }
    // Comes after the burst because it needs _bodies filled; with the event cleared above it
    // returns at once.
    InvokeOnDestroyEvent();
}

void UnitDeathEffect::InvokeOnDestroyEvent() {
    if (!onDestroyEvent) return;
    const float s = UnitSize();
    for (const Ref<Rigidbody>& part : _bodies) {
        // The event is tested again for each part, since Invoke hands control to other code
        // between passes.
        if (!part || !onDestroyEvent) continue;
        // A random point in a ball around the part: at size 2 and the default radius of 3 it lies
        // up to 6 units away. The parameter is overwritten on the next pass, so a listener has to
        // read it during Invoke.
        onDestroyEvent->VectorParameter =
            part->transform()->position() + destroyRadius * s * Random::insideUnitSphere();
        onDestroyEvent->Invoke();
    }
}

void UnitDeathEffect::AnimateRigidbodies() {
    for (const Ref<Rigidbody>& part : _bodies)
        if (part) Tweens::Scale(part->transform(), Vector3::zero(), kShrinkTime).SetEase(Ease::InBack);
    if (TimerBehaviour* t = Timer()) {
        Ref<UnitDeathEffect> self(this);
        // The wait is as long as the tween, so the parts are hidden when they reach zero scale.
        t->StartTimer(kShrinkTime, [self] {
            if (self) self->Hide();
        });
    }
}

void UnitDeathEffect::Hide() {
    for (const Ref<Rigidbody>& part : _bodies)
        if (part) part->gameObject()->SetActive(false);
    if (gameObject()) gameObject()->SetActive(false);
}

// The parts no longer hang under the unit, so their tweens are stopped here explicitly.
void UnitDeathEffect::OnDisable() {
    for (const Ref<Rigidbody>& part : _bodies)
        if (part) Tweens::Kill(part->transform());
}

}  // namespace Pellmoor::Splashfin
