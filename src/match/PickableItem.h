#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// A toy or pickup that an agent's magnet may pull: it remembers the agent
// whose magnet holds it, so that no other magnet takes it meanwhile.
class PickableItem : public Platform::Behaviour {
    PELLMOOR_OBJECT(PickableItem, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<PickableItem>& t);

    bool allowMagnet = true;

    bool IsBusy() const { return bool(_owner); }
    Platform::Transform* GetOwner() const { return _owner.get(); }
    void SetOwner(Platform::Transform* owner);
    bool AllowMagnet() const { return allowMagnet; }

private:
    Platform::Ref<Platform::Transform> _owner;
};

}  // namespace Pellmoor::Splashfin
