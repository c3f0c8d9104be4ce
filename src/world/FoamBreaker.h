#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class CharacterController;
}

namespace Pellmoor::Splashfin {

class FoamController;

// On a swimmer: every physics step it touches the foam cells under it with
// its object's tag, over a circle as wide as its capsule (which grows with
// the duck), or of `radius` without one.
class FoamBreaker : public Platform::Behaviour {
    PELLMOOR_OBJECT(FoamBreaker, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<FoamBreaker>& t);

    Platform::Ref<FoamController> foamController;
    Platform::Ref<Platform::CharacterController> characterController;  // may be empty
    float radius = 0.5f;

    void FixedUpdate() override;
};

}  // namespace Pellmoor::Splashfin
