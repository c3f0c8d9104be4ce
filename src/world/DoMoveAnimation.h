#pragma once
#include "world/DoAnimation.h"

namespace Pellmoor::Splashfin {

// Tweens local position from startValue to targetValue.
class DoMoveAnimation : public DoAnimation {
    PELLMOOR_OBJECT(DoMoveAnimation, DoAnimation)
public:
    void DoAnimate() override;
};

}  // namespace Pellmoor::Splashfin
