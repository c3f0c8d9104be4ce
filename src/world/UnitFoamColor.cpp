#include "world/UnitFoamColor.h"

#include "platform/assets/FieldTypes.h"
#include "platform/render/Material.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(UnitFoamColor)

void UnitFoamColor::Reflect(TypeBuilder<UnitFoamColor>& t) {
    t.Field("foamMaterials", &UnitFoamColor::foamMaterials);
}

void UnitFoamColor::ColorFoam(const Color& color) {
    for (const Ref<Material>& material : foamMaterials)
        if (material) material->SetColor("_MainColor", color);
}

}  // namespace Pellmoor::Splashfin
