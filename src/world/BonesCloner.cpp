/*
 * Copies world position and rotation, not scale, from main bones to their clones, either on a
 * direct CloneBones call or every LateUpdate when lateUpdate is set.
 */
#include "world/BonesCloner.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void BonesCloner::BonePair::Reflect(TypeBuilder<BonePair>& t) {
    t.PELLMOOR_FIELD(mainBone).PELLMOOR_FIELD(cloneBone);
}

void BonesCloner::Reflect(TypeBuilder<BonesCloner>& t) {
    t.PELLMOOR_FIELD(bones).PELLMOOR_FIELD(lateUpdate).Method("CloneBones", &BonesCloner::CloneBones);
}

void BonesCloner::CloneBones() {
    // Pairs run in list order, so a clone that is the parent of another should come first, or
    // moving it would shift the child already placed. A pair with an empty side is skipped.
    for (const BonePair& pair : bones)
        if (pair.mainBone && pair.cloneBone)
            pair.cloneBone->SetPositionAndRotation(pair.mainBone->position(), pair.mainBone->rotation());
}

}  // namespace Pellmoor::Splashfin
