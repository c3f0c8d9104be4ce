#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Animator;
}

namespace Pellmoor::Splashfin {

// Sets a float parameter of the animator beside it to a fresh random value
// in 0 … 1 (called from animation events, so idle variants alternate).
class AnimatorRandomParameter : public Platform::Behaviour {
    PELLMOOR_OBJECT(AnimatorRandomParameter, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<AnimatorRandomParameter>& t);

    std::string parameterName = "random";

    void Awake() override;
    void UpdateParameter();

private:
    Platform::Ref<Platform::Animator> _animator;
};

}  // namespace Pellmoor::Splashfin
