#include "world/BonesCloner.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(BonesCloner)

void BonesCloner::BonePair::Reflect(TypeBuilder<BonePair>& t) {
    t.Field("mainBone", &BonePair::mainBone).Field("cloneBone", &BonePair::cloneBone);
}

void BonesCloner::Reflect(TypeBuilder<BonesCloner>& t) {
    t.Field("bones", &BonesCloner::bones).Field("lateUpdate", &BonesCloner::lateUpdate).Method("CloneBones", &BonesCloner::CloneBones);
}

void BonesCloner::CloneBones() {
    for (const BonePair& pair : bones)
        if (pair.mainBone && pair.cloneBone)
            pair.cloneBone->SetPositionAndRotation(pair.mainBone->position(), pair.mainBone->rotation());
}

}  // namespace Pellmoor::Splashfin
