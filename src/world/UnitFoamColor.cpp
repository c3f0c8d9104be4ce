/*
 * Writes one colour into each material of a list, skipping empty entries, so everything drawn with
 * those materials changes together.
 */
#include "world/UnitFoamColor.h"

#include "platform/core/FieldTypes.h"
#include "platform/render/Material.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitFoamColor::Reflect(TypeBuilder<UnitFoamColor>& t) {
    t.PELLMOOR_FIELD(foamMaterials);
}

void UnitFoamColor::ColorFoam(const Color& color) {
    for (const Ref<Material>& material : foamMaterials)
        if (material) material->SetColor("_MainColor", color);
}

}  // namespace Pellmoor::Splashfin
