#include "progress/UnitMaterialData.h"

#include "platform/assets/FieldTypes.h"
#include "platform/render/Material.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(UnitMaterialData)

void UnitMaterialData::Reflect(TypeBuilder<UnitMaterialData>& t) {
    t.Field("colorId", &UnitMaterialData::colorId)
        .Field("uiColor", &UnitMaterialData::uiColor)
        .Field("uiSecondaryColor", &UnitMaterialData::uiSecondaryColor)
        .Field("meshMaterial", &UnitMaterialData::meshMaterial)
        .Field("orbMaterial", &UnitMaterialData::orbMaterial)
        .Field("colourBlindColour", &UnitMaterialData::colourBlindColour);
}

}  // namespace Pellmoor::Splashfin
