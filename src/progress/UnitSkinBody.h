#pragma once
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "progress/UnitSkinData.h"

namespace Pellmoor::Platform {
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// The attachment points of a duck model and the duck's own head. Putting a
// skin on takes the previous accessory off every bone, attaches the new
// model to the bone its skin names and hides the own head for a head piece.
class UnitSkinBody : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitSkinBody, Platform::Behaviour)
public:
    struct UnitSkinBone {
        UnitBone unitBone = UnitBone::Hat;
        Platform::Ref<Platform::Transform> boneTransform;
        PELLMOOR_RECORD(UnitSkinBone)
        static void Reflect(Platform::TypeBuilder<UnitSkinBone>& t);
    };

    static void Reflect(Platform::TypeBuilder<UnitSkinBody>& t);

    std::vector<UnitSkinBone> bones;
    Platform::Ref<Platform::GameObject> defaultHead;

    // Asking for the skin already shown does nothing.
    void ApplySkin(const UnitSkinData& skinData);
    int GetCurrentSkinId() const { return _currentSkinId; }
    // Destroys every child of every bone (the accessory worn).
    void ClearBones();
    // The bone transform for `bone`: the first entry that names it, or null.
    Platform::Transform* GetBone(UnitBone bone) const;

private:
    int _currentSkinId = -1;
};

}  // namespace Pellmoor::Splashfin
