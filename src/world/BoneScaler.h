#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// Lifts a bone: every SetHeight adds its value to the bone's world height
// (an offset per call, not an absolute height).
class BoneScaler : public Platform::Behaviour {
    PELLMOOR_OBJECT(BoneScaler, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<BoneScaler>& t);

    Platform::Ref<Platform::Transform> targetBone;
    bool debug = false;
    float currentY = 1.0f;

    void SetHeight(float y);
};

}  // namespace Pellmoor::Splashfin
