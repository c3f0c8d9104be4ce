#include "world/AnimatorSpeed.h"

#include "platform/anim/Animator.h"
#include "platform/assets/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(AnimatorSpeed)

void AnimatorSpeed::Reflect(TypeBuilder<AnimatorSpeed>& t) {
    t.Field("animator", &AnimatorSpeed::animator)
        .Field("animationSpeed", &AnimatorSpeed::animationSpeed)
        .Field("animationSpeedRandom", &AnimatorSpeed::animationSpeedRandom)
        .Field("animatorWarmupTime", &AnimatorSpeed::animatorWarmupTime)
        .Field("animatorWarmupTimeRandom", &AnimatorSpeed::animatorWarmupTimeRandom);
}

void AnimatorSpeed::OnEnable() {
    if (!animator) animator = Ref<Animator>(gameObject()->GetComponent<Animator>());
    if (!animator) return;
    animator->speed = animationSpeed + Random::Range(0.0f, animationSpeedRandom);
    if (animatorWarmupTime > 0 || animatorWarmupTimeRandom > 0) {
        animator->Rebind();
        animator->Advance(animatorWarmupTime + Random::Range(0.0f, animatorWarmupTimeRandom));
    }
}

}  // namespace Pellmoor::Splashfin
