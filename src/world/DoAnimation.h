#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace Pellmoor::Splashfin {

// Base of the tween animations that designers put on scene and interface
// objects: applies `startValue` at once, then tweens its transform to
// `targetValue`. Starts itself when the component starts and/or whenever it
// is enabled, as the flags say; disabling it kills every tween on its
// transform.
class DoAnimation : public Platform::Behaviour {
    PELLMOOR_OBJECT(DoAnimation, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DoAnimation>& t);

    Platform::Vector3 startValue{0, 0, 0};
    Platform::Vector3 targetValue{0, 0, 0};
    float duration = 1.0f;
    Platform::Ease easeType = Platform::Ease::Unset;  // the tween library's default
    Platform::LoopType loopType = Platform::LoopType::Restart;
    bool animateOnStart = true;
    bool animateOnEnable = false;
    int loops = -1;  // -1: endless
    float startDelay = 0.0f;

    // Completes every tween on the own transform (a restart jumps the previous
    // run to its end first), then DoAnimate().
    void StartAnimation();
    // As above, completing only when doComplete is set.
    void StartAnimation(bool doComplete);
    // Applies the start value and starts the tween (nothing in the base).
    virtual void DoAnimate() {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Gives a freshly made tween this animation's duration-independent options.
    void Configure(Platform::Tween& tween) const;
};

}  // namespace Pellmoor::Splashfin
