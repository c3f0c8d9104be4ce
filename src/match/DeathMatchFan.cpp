/*
 * Makes a spectator react to a kill event with happy or sad particles after a short random wait.
 * The event's Parameter picks the mood, and the subscription lasts while the component is enabled.
 */
#include "match/DeathMatchFan.h"

#include "platform/anim/Animator.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchFan::Reflect(TypeBuilder<DeathMatchFan>& t) {
    t.PELLMOOR_FIELD(playerKill)
        .PELLMOOR_FIELD(unitAnimator)
        .PELLMOOR_FIELD(happyParticles)
        .PELLMOOR_FIELD(sadParticles)
        .Method("BeHappy", &DeathMatchFan::BeHappy)
        .Method("KillTween", &DeathMatchFan::KillTween);
}

void DeathMatchFan::OnEnable() {
    if (playerKill) playerKill->Subscribe(this);
}

void DeathMatchFan::OnDisable() {
    // Stops a waiting reaction, so no particles start after the fan is disabled.
    KillTween();
    if (playerKill) playerKill->Unsubscribe(this);
}

void DeathMatchFan::OnEvent(ScriptableEvent* e) {
    if (e && e == playerKill.get()) BeHappy(e->Parameter);
}

void DeathMatchFan::KillTween() { _sequence.Kill(); }

void DeathMatchFan::BeHappy(bool value) {
    // A new kill during the wait replaces the pending reaction, so the two do not both play.
    KillTween();
    _sequence = Tweens::NewSequence();
    // Each call draws its own delay, which spreads out the bursts of several fans.
    _sequence.AppendInterval(Random::Range(0.0f, kMaxDelay)).SetTarget(this);
    Ref<ParticleSystem> particles = value ? happyParticles : sadParticles;
    if (value && unitAnimator) unitAnimator->SetTrigger("win");
    // The win animation has already been triggered; only the particles wait. The handle is
    // captured by value and checked again, since the particle system may be gone by then.
    _sequence.AppendCallback([particles] {
        if (particles) particles->Play(true);
    });
}

}  // namespace Pellmoor::Splashfin
