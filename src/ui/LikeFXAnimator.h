#pragma once
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class SimpleRotationAnimation;

// Gives a spinning effect a random spin each time it appears: the rotation
// is reset and the spin speed (degrees per second about Z) is drawn from
// rotationMinMax, turned the other way half of the time.
class LikeFXAnimator : public Platform::Behaviour {
    PELLMOOR_OBJECT(LikeFXAnimator, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<LikeFXAnimator>& t);

    Platform::Vector2 rotationMinMax{0.0f, 0.0f};
    Platform::Ref<SimpleRotationAnimation> rotationAnimation;

    void OnEnable() override;
};

}  // namespace Pellmoor::Splashfin
