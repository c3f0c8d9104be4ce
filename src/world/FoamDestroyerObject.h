#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class FoamController;

// On something placed inside the foam (a duck at its spawn point): in its
// first frame it wakes the foam cells around it, so that they can be
// touched, and then switches itself off.
class FoamDestroyerObject : public Platform::Behaviour {
    PELLMOOR_OBJECT(FoamDestroyerObject, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<FoamDestroyerObject>& t);

    Platform::Ref<FoamController> foamController;

    void Update() override;
};

}  // namespace Pellmoor::Splashfin
