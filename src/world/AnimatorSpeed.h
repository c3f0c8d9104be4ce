#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Animator;
}

namespace Pellmoor::Splashfin {

// Gives copies of one template their own animation pace: a random speed on
// top of the authored one, and optionally a random warm-up so the copies do
// not move in step.
class AnimatorSpeed : public Platform::Behaviour {
    PELLMOOR_OBJECT(AnimatorSpeed, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<AnimatorSpeed>& t);

    Platform::Ref<Platform::Animator> animator;  // the one beside it when empty
    float animationSpeed = 1.0f;
    float animationSpeedRandom = 0.0f;
    float animatorWarmupTime = 0.0f;
    float animatorWarmupTimeRandom = 0.0f;

    void OnEnable() override;
};

}  // namespace Pellmoor::Splashfin
