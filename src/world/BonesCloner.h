#pragma once
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// Keeps copy bones on their main bones (a second rig that follows the
// animated one): each pair's clone takes the main bone's world placement.
class BonesCloner : public Platform::Behaviour {
    PELLMOOR_OBJECT(BonesCloner, Platform::Behaviour)
public:
    struct BonePair {
        Platform::Ref<Platform::Transform> mainBone;
        Platform::Ref<Platform::Transform> cloneBone;
        PELLMOOR_RECORD(BonePair)
        static void Reflect(Platform::TypeBuilder<BonePair>& t);
    };
    static void Reflect(Platform::TypeBuilder<BonesCloner>& t);

    std::vector<BonePair> bones;
    bool lateUpdate = false;

    void CloneBones();
    void LateUpdate() override {
        if (lateUpdate) CloneBones();
    }
};

}  // namespace Pellmoor::Splashfin
