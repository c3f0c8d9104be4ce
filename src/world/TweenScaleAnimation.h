#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace Pellmoor::Splashfin {

// A looping scale tween without a start delay: the local scale jumps to
// startScale and tweens to targetScale. Disabling kills the transform's tweens.
class TweenScaleAnimation : public Platform::Behaviour {
    PELLMOOR_OBJECT(TweenScaleAnimation, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<TweenScaleAnimation>& t);

    Platform::Vector3 startScale{1, 1, 1};
    Platform::Vector3 targetScale{1, 1, 1};
    float duration = 1.0f;
    Platform::Ease easeType = Platform::Ease::Unset;
    Platform::LoopType loopType = Platform::LoopType::Restart;
    bool randomizeStartTime = true;  // authored, not read
    bool animateOnStart = true;
    bool animateOnEnable = false;
    int loops = -1;

    void StartAnimation();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Pellmoor::Splashfin
