/*
 * Finds the animator on its own object once, in Awake, and writes a new random number to the
 * parameter named by parameterName on each UpdateParameter call.
 */
#include "world/AnimatorRandomParameter.h"

#include "platform/anim/Animator.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void AnimatorRandomParameter::Reflect(TypeBuilder<AnimatorRandomParameter>& t) {
    t.PELLMOOR_FIELD(parameterName)
        .Method("UpdateParameter", &AnimatorRandomParameter::UpdateParameter);
}

void AnimatorRandomParameter::Awake() { _animator = Ref<Animator>(gameObject()->GetComponent<Animator>()); }

void AnimatorRandomParameter::UpdateParameter() {
    // Without an animator on the object the call does nothing.
    if (_animator) _animator->SetFloat(parameterName, Random::Range(0.0f, 1.0f));
}

}  // namespace Pellmoor::Splashfin
