#include "world/AnimatorRandomParameter.h"

#include "platform/anim/Animator.h"
#include "platform/assets/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(AnimatorRandomParameter)

void AnimatorRandomParameter::Reflect(TypeBuilder<AnimatorRandomParameter>& t) {
    t.Field("parameterName", &AnimatorRandomParameter::parameterName)
        .Method("UpdateParameter", &AnimatorRandomParameter::UpdateParameter);
}

void AnimatorRandomParameter::Awake() { _animator = Ref<Animator>(gameObject()->GetComponent<Animator>()); }

void AnimatorRandomParameter::UpdateParameter() {
    if (_animator) _animator->SetFloat(parameterName, Random::Range(0.0f, 1.0f));
}

}  // namespace Pellmoor::Splashfin
