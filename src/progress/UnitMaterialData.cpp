/*
 * Registers the fields of a body colour entry with the platform's type builder; the getters of the
 * class read these same fields directly.
 */
#include "progress/UnitMaterialData.h"

#include "platform/core/FieldTypes.h"
#include "platform/render/Material.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitMaterialData::Reflect(TypeBuilder<UnitMaterialData>& t) {
    t.PELLMOOR_FIELD(colorId)
        .PELLMOOR_FIELD(uiColor)
        .PELLMOOR_FIELD(uiSecondaryColor)
        .PELLMOOR_FIELD(meshMaterial)
        .PELLMOOR_FIELD(orbMaterial)
        .PELLMOOR_FIELD(colourBlindColour);
}

}  // namespace Pellmoor::Splashfin
