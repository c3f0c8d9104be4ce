#include "progress/UnitSkinData.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "progress/UnitMaterialData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitSkinData::Reflect(TypeBuilder<UnitSkinData>& t) {
    t.Field("localizationKey", &UnitSkinData::localizationKey)
        .Field("id", &UnitSkinData::id)
        .Field("skinType", &UnitSkinData::skinType)
        .Field("icon", &UnitSkinData::icon)
        .Field("attachBone", &UnitSkinData::attachBone)
        .Field("objectTemplate", &UnitSkinData::objectTemplate)
        .Field("unitMaterialData", &UnitSkinData::unitMaterialData)
        .Field("unlockAdsCount", &UnitSkinData::unlockAdsCount)
        .Field("unlockCoins", &UnitSkinData::unlockCoins)
        .Field("unlockLevel", &UnitSkinData::unlockLevel);
}

}  // namespace Pellmoor::Splashfin
