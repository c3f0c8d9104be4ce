#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// Carries an object on a bone for a while (a ring on the duck's neck) and
// gives it back to its old parent afterwards.
class TorusBone : public Platform::Behaviour {
    PELLMOOR_OBJECT(TorusBone, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<TorusBone>& t);

    Platform::Ref<Platform::Transform> bone;

    void Attach(Platform::Transform* target);
    void Detach();
    // Re-parents and keeps the local placement it had under the old parent.
    static void AttachTargetToParent(Platform::Transform* target, Platform::Transform* newParent);

private:
    Platform::Ref<Platform::Transform> _oldParent;
    Platform::Ref<Platform::Transform> _target;
};

}  // namespace Pellmoor::Splashfin
