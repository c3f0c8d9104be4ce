#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Rigidbody;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class ScriptableEvent;
class TimerBehaviour;
class VornholtGrowBone;

// The knocked-out agent's death. At once: the body stops growing and
// animating, its ragdoll parts leave the model and burst apart, the splash
// and the splat on the water are shown, and one drop position per part is
// raised on the drop channel (the toys field drops a grey toy there). 1.5 s
// later the parts shrink away over 1 s; then parts and agent are hidden.
// Everything is measured by the agent's size: a unit twice as big bursts
// with twice the force and radius and scatters its drops twice as far.
//
// The sequence runs once per agent: any later call does nothing.
class UnitDeathEffect : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitDeathEffect, Platform::Behaviour)
public:
    static constexpr float kShrinkDelay = 1.5f;
    static constexpr float kShrinkTime = 1.0f;

    static void Reflect(Platform::TypeBuilder<UnitDeathEffect>& t);

    float explosionForce = 10.0f;
    float explosionRadius = 10.0f;
    Platform::Ref<TimerBehaviour> timer;  // empty: the agent's own timer (added when missing)
    Platform::Ref<VornholtGrowBone> growBone;
    Platform::Ref<ScriptableEvent> onDestroyEvent;  // VectorParameter: a drop position; may be empty
    float destroyRadius = 3.0f;
    // The transform whose scale is the agent's size (the model that grows
    // with power); empty: the agent's own transform.
    Platform::Ref<Platform::Transform> scaleReference;

    // invokeOnDestroyEvent false: the drop channel is cleared for good and
    // nothing is dropped (the finisher's victim).
    void ShowEffect(bool invokeOnDestroyEvent);
    bool IsShown() const { return _shown; }
    const std::vector<Platform::Ref<Platform::Rigidbody>>& GetBodies() const { return _bodies; }

    // Kills the parts' running tweens.
    void OnDisable() override;

private:
    void InvokeOnDestroyEvent();
    void AnimateRigidbodies();
    void Hide();
    float UnitSize() const;
    TimerBehaviour* Timer();

    std::vector<Platform::Ref<Platform::Rigidbody>> _bodies;
    bool _shown = false;
};

}  // namespace Pellmoor::Splashfin
