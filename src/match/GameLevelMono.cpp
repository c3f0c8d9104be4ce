/*
 * Exposes a level's references and derives its colours from them. ApplyColors hands the water and
 * foam targets to the colour set, which does the actual colouring, while the sky colour comes from
 * the environment.
 */
#include "match/GameLevelMono.h"

#include "match/DMSkinsController.h"
#include "match/DeathMatchUnitsSpawner.h"
#include "match/GridSpawner.h"
#include "match/PowerupsSpawner.h"
#include "platform/core/FieldTypes.h"
#include "platform/render/Material.h"
#include "progress/MaterialsCollection.h"
#include "world/LevelColorSet.h"
#include "world/LevelEnvironment.h"
#include "world/UnitFoamColor.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void GameLevelMono::Reflect(TypeBuilder<GameLevelMono>& t) {
    t.PELLMOOR_FIELD(agentsSpawner)
        .PELLMOOR_FIELD(toysSpawner)
        .PELLMOOR_FIELD(powerupsSpawner)
        .PELLMOOR_FIELD(colorSet)
        .PELLMOOR_FIELD(levelEnvironment)
        .PELLMOOR_FIELD(dmSkinsController)
        .PELLMOOR_FIELD(materialsCollection)
        .PELLMOOR_FIELD(waterMaterial)
        .PELLMOOR_FIELD(unitFoamColor);
}

Color GameLevelMono::GetSkyColor() const {
    return levelEnvironment ? levelEnvironment->GetSkyColor() : Color::white();
}

// Being const covers this component only; the objects it refers to are what gets changed. Water
// and foam are handled separately, so a level lacking one still gets the other, and only the water
// call receives the level number.
void GameLevelMono::ApplyColors(int levelNumber) const {
    const LevelColorSet* colors = colorSet.get();
    if (!colors) return;
    if (waterMaterial) colors->ApplyWater(levelNumber, waterMaterial.get());
    if (unitFoamColor) colors->SetUnitFoamColor(unitFoamColor.get());
}

}  // namespace Pellmoor::Splashfin
