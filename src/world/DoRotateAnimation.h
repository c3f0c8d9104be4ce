#pragma once
#include "world/DoAnimation.h"

namespace Pellmoor::Splashfin {

// Turns the local rotation from the Euler angles startValue to the Euler angles
// targetValue, the shortest way.
class DoRotateAnimation : public DoAnimation {
    PELLMOOR_OBJECT(DoRotateAnimation, DoAnimation)
public:
    void DoAnimate() override;
};

}  // namespace Pellmoor::Splashfin
