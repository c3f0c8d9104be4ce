/*
 * Gathers the DoAnimation components of its own object on the first Animate call and starts them
 * in the order found.
 */
#include "world/DoAnimationController.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "world/DoAnimation.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DoAnimationController::Reflect(TypeBuilder<DoAnimationController>& t) {
    t.PELLMOOR_FIELD(animateOnEnable)
        .PELLMOOR_FIELD(animateOnStart)
        .Method("Animate", &DoAnimationController::Animate);
}

void DoAnimationController::Animate() {
    // The flag, not an empty list, marks the search as done, so an object with no animations is
    // searched once. Components added later are not picked up.
    if (!_found) {
        _found = true;
        for (DoAnimation* animation : gameObject()->GetComponents<DoAnimation>())
            _animations.emplace_back(animation);
    }
    bool first = true;
    for (const Ref<DoAnimation>& animation : _animations) {
        // An empty reference does not use up `first`, so the first animation that really starts
        // still completes the old tweens.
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
