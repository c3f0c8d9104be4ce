#include "progress/UnitSkinBody.h"

#include <functional>

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitSkinBody::UnitSkinBone::Reflect(TypeBuilder<UnitSkinBone>& t) {
    t.PELLMOOR_FIELD(unitBone).PELLMOOR_FIELD(boneTransform);
}

void UnitSkinBody::Reflect(TypeBuilder<UnitSkinBody>& t) {
    t.PELLMOOR_FIELD(bones).PELLMOOR_FIELD(defaultHead);
}

namespace {

void SetLayerRecursively(Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (Transform* child : t->children()) SetLayerRecursively(child, layer);
}

}  // namespace

void UnitSkinBody::ClearBones() {
    for (const UnitSkinBone& bone : bones) {
        if (!bone.boneTransform) continue;
        // Destruction is deferred to the end of the frame, so the children
        // are detached first: the new accessory must be the only child the
        // bone has from now on (icon shots and the head toggle read it).
        const std::vector<Transform*> children = bone.boneTransform->children();
        for (Transform* child : children) {
            child->gameObject()->SetActive(false);
            child->SetParent(nullptr, false);
            Object::Destroy(child->gameObject());
        }
    }
}

Transform* UnitSkinBody::GetBone(UnitBone bone) const {
    for (const UnitSkinBone& entry : bones)
        if (entry.unitBone == bone) return entry.boneTransform.get();
    return nullptr;
}

void UnitSkinBody::ApplySkin(const UnitSkinData& skinData) {
    if (skinData.id == _currentSkinId) return;
    _currentSkinId = skinData.id;
    ClearBones();
    if (skinData.objectTemplate) {
        if (Transform* bone = GetBone(skinData.attachBone)) {
            GameObject* copy = Instantiate(skinData.objectTemplate.get(), bone);
            copy->transform()->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
            SetLayerRecursively(copy->transform(), gameObject()->layer());
        }
    }
    if (defaultHead) defaultHead->SetActive(skinData.attachBone != UnitBone::Head);
}

}  // namespace Pellmoor::Splashfin
