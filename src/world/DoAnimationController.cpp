#include "world/DoAnimationController.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "world/DoAnimation.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(DoAnimationController)

void DoAnimationController::Reflect(TypeBuilder<DoAnimationController>& t) {
    t.Field("animateOnEnable", &DoAnimationController::animateOnEnable)
        .Field("animateOnStart", &DoAnimationController::animateOnStart)
        .Method("Animate", &DoAnimationController::Animate);
}

void DoAnimationController::Animate() {
    if (!_found) {
        _found = true;
        for (DoAnimation* animation : gameObject()->GetComponents<DoAnimation>())
            _animations.emplace_back(animation);
    }
    bool first = true;
    for (const Ref<DoAnimation>& animation : _animations) {
        if (!animation) continue;
        animation->StartAnimation(first);
        first = false;
    }
}

void DoAnimationController::Start() {
    if (animateOnStart) Animate();
}

void DoAnimationController::OnEnable() {
    if (animateOnEnable) Animate();
}

}  // namespace Pellmoor::Splashfin
