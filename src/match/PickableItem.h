#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class TrailRenderer;
class Transform;
}

namespace Pellmoor::Splashfin {

// A toy or pickup that an agent's magnet may pull: it remembers the agent
// whose magnet holds it, so that no other magnet takes it meanwhile. Its
// trail, when it has one, shows only while a magnet pulls it (a resting item
// leaves no trail, and costs nothing for it each frame).
class PickableItem : public Platform::Behaviour {
    PELLMOOR_OBJECT(PickableItem, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<PickableItem>& t);

    bool allowMagnet = true;
    Platform::Ref<Platform::TrailRenderer> trail;  // may be empty

    bool IsBusy() const { return bool(_owner); }
    Platform::Transform* GetOwner() const { return _owner.get(); }
    void SetOwner(Platform::Transform* owner);
    bool AllowMagnet() const { return allowMagnet; }

    void Awake() override;

private:
    Platform::Ref<Platform::Transform> _owner;
};

}  // namespace Pellmoor::Splashfin
