/*
 * Registers the fields of a skin record with the platform's type builder. The record has no logic
 * of its own: UnitSkinBody, for one, reads attachBone and objectTemplate from it to dress the
 * model.
 */
#include "progress/UnitSkinData.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "progress/UnitMaterialData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitSkinData::Reflect(TypeBuilder<UnitSkinData>& t) {
    t.PELLMOOR_FIELD(localizationKey)
        .PELLMOOR_FIELD(id)
        .PELLMOOR_FIELD(skinType)
        .PELLMOOR_FIELD(icon)
        .PELLMOOR_FIELD(attachBone)
        .PELLMOOR_FIELD(objectTemplate)
        .PELLMOOR_FIELD(unitMaterialData)
        .PELLMOOR_FIELD(unlockAdsCount)
        .PELLMOOR_FIELD(unlockCoins)
        .PELLMOOR_FIELD(unlockLevel);
}

}  // namespace Pellmoor::Splashfin
