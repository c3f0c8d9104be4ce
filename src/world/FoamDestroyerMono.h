#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class FoamDestroyer;

// Drives the shrink list of the scene's foam: empties it when the scene
// starts (the list outlives the scene) and shrinks and removes blocks every
// frame in scaled time.
class FoamDestroyerMono : public Platform::Behaviour {
    PELLMOOR_OBJECT(FoamDestroyerMono, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<FoamDestroyerMono>& t);

    Platform::Ref<FoamDestroyer> foamDestroyer;

    void Start() override;
    void Update() override;
};

}  // namespace Pellmoor::Splashfin
