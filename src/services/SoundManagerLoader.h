#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// Sits in the first scene: makes the one sound manager of the run from its
// template, at the world origin, and keeps it across scene loads. Later
// loaders find it there and do nothing.
class SoundManagerLoader : public Platform::Behaviour {
    PELLMOOR_OBJECT(SoundManagerLoader, Platform::Behaviour)
public:
    Platform::Ref<Platform::GameObject> soundManagerTemplate;

    static void Reflect(Platform::TypeBuilder<SoundManagerLoader>& t);
    void Start() override;
};

}  // namespace Pellmoor::Splashfin
