#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// Keeps a shadow parented under a turning model in its own orientation:
// every frame the shadow's local rotation is the inverse of the target's,
// so the model's turn is cancelled while position and scale still follow.
class UnitShadowRotationFixer : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitShadowRotationFixer, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UnitShadowRotationFixer>& t);

    Platform::Ref<Platform::Transform> target;

    void Awake() override;
    void Update() override;

private:
    Platform::Ref<Platform::Transform> _cachedT;
};

}  // namespace Pellmoor::Splashfin
