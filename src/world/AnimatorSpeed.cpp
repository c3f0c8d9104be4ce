/*
 * Picks a new speed and warm-up each time the object is enabled, so a copy that is switched off
 * and on again changes its pace.
 */
#include "world/AnimatorSpeed.h"

#include "platform/anim/Animator.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void AnimatorSpeed::Reflect(TypeBuilder<AnimatorSpeed>& t) {
    t.PELLMOOR_FIELD(animator)
        .PELLMOOR_FIELD(animationSpeed)
        .PELLMOOR_FIELD(animationSpeedRandom)
        .PELLMOOR_FIELD(animatorWarmupTime)
        .PELLMOOR_FIELD(animatorWarmupTimeRandom);
}

void AnimatorSpeed::OnEnable() {
    if (!animator) animator = Ref<Animator>(gameObject()->GetComponent<Animator>());
    if (!animator) return;
    // The random part only adds: speed 1 with a random part of 0.2 gives 1 to 1.2.
    animator->speed = animationSpeed + Random::Range(0.0f, animationSpeedRandom);
    if (animatorWarmupTime > 0 || animatorWarmupTimeRandom > 0) {
        // Rebinding comes first, so the warm-up is not added to what played before the object was
        // enabled.
        animator->Rebind();
        animator->Advance(animatorWarmupTime + Random::Range(0.0f, animatorWarmupTimeRandom));
    }
}

}  // namespace Pellmoor::Splashfin
