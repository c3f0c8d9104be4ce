/*
 * Hands stored colours to a camera, a water material or a foam asset supplied by the caller. The
 * set itself isn't changed by this, so one set can serve several targets, and the three Apply and
 * Set methods can be called in any order. A null target is ignored.
 */
#include "world/LevelColorSet.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "world/UnitFoamColor.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LevelColorSet::WaterColor::Reflect(TypeBuilder<WaterColor>& t) {
    t.PELLMOOR_FIELD(waterColor).PELLMOOR_FIELD(foamColor);
}

void LevelColorSet::Reflect(TypeBuilder<LevelColorSet>& t) {
    t.PELLMOOR_FIELD(cameraColor)
        .PELLMOOR_FIELD(unitFoamColor)
        .PELLMOOR_FIELD(boundMaterial)
        .PELLMOOR_FIELD(waterColors)
        .PELLMOOR_FIELD(myWaterMaterial)
        .Method("TestColor", &LevelColorSet::TestColor);
}

void LevelColorSet::ApplyCamera(Camera* camera) const {
    if (camera) camera->backgroundColor = cameraColor;
}

void LevelColorSet::ApplyWater(int levelIndex, Material* waterMaterial) const {
    if (!waterMaterial) return;
    if (waterColors.empty()) {
        Log::Error("LevelColorSet '" + name() + "': no water colours");
        return;
    }
    // A non-negative modulo: the plain remainder keeps the sign of the index
    // and would read before the list for a negative level.
    const int count = static_cast<int>(waterColors.size());
    // With 3 variants, level 7 gives 1. Level -1 leaves remainder -1, which becomes 2 after adding
    // 3, so negative levels count back from the end of the list.
    const int i = ((levelIndex % count) + count) % count;
    const WaterColor& variant = waterColors[static_cast<size_t>(i)];
    if (waterMaterial->HasProperty("_WaterColor")) waterMaterial->SetColor("_WaterColor", variant.waterColor);
    if (waterMaterial->HasProperty("_FoamColor")) waterMaterial->SetColor("_FoamColor", variant.foamColor);
}

void LevelColorSet::SetUnitFoamColor(UnitFoamColor* foamColor) const {
    if (foamColor) foamColor->ColorFoam(unitFoamColor);
}

}  // namespace Pellmoor::Splashfin
