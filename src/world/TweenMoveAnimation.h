#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace Pellmoor::Splashfin {

// A looping local-move tween without a start delay, started only when the
// component starts: the local position jumps to startPos and tweens to
// targetPos. Disabling kills the transform's tweens.
class TweenMoveAnimation : public Platform::Behaviour {
    PELLMOOR_OBJECT(TweenMoveAnimation, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<TweenMoveAnimation>& t);

    Platform::Vector3 startPos{1, 1, 1};
    Platform::Vector3 targetPos{1, 1, 1};
    float duration = 1.0f;
    Platform::Ease easeType = Platform::Ease::Unset;
    Platform::LoopType loopType = Platform::LoopType::Restart;
    bool animateOnStart = true;
    int loops = -1;

    void StartAnimation();

    void Start() override;
    void OnDisable() override;
};

}  // namespace Pellmoor::Splashfin
