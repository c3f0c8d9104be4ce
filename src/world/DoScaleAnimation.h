#pragma once
#include "world/DoAnimation.h"

namespace Pellmoor::Splashfin {

// Tweens the local scale from startValue to targetValue.
class DoScaleAnimation : public DoAnimation {
    PELLMOOR_OBJECT(DoScaleAnimation, DoAnimation)
public:
    void DoAnimate() override;
};

}  // namespace Pellmoor::Splashfin
