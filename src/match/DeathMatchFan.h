#pragma once
#include "core/ScriptableEvent.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

namespace Pellmoor::Platform {
class Animator;
class ParticleSystem;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// A spectator of the arena. It listens to the registry's kill channel, which
// is raised only for kills that involve the player: it cheers (the "win"
// trigger at once, happy particles a moment later) when the player knocks an
// agent out and is sad when the player is knocked out. Each fan reacts after
// its own random delay of up to half a second, so a crowd does not move as
// one.
class DeathMatchFan : public Platform::Behaviour, public ScriptableEvent::IListener {
    PELLMOOR_OBJECT(DeathMatchFan, Platform::Behaviour)
public:
    static constexpr float kMaxDelay = 0.5f;

    static void Reflect(Platform::TypeBuilder<DeathMatchFan>& t);

    Platform::Ref<ScriptableEvent> playerKill;  // the registry's kill channel
    Platform::Ref<Platform::Animator> unitAnimator;
    Platform::Ref<Platform::ParticleSystem> happyParticles;
    Platform::Ref<Platform::ParticleSystem> sadParticles;

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(ScriptableEvent* e) override;

    // `value`: the player won the kill.
    void BeHappy(bool value);
    void KillTween();

private:
    Platform::Sequence _sequence;
};

}  // namespace Pellmoor::Splashfin
