#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// An on/off look: `onObject` shows when on, `offObject` when off.
class SwitchButton : public Platform::Behaviour {
    PELLMOOR_OBJECT(SwitchButton, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SwitchButton>& t);

    Platform::Ref<Platform::GameObject> onObject;
    Platform::Ref<Platform::GameObject> offObject;

    void SetState(bool on);
};

}  // namespace Pellmoor::Splashfin
