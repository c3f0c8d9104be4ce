#include "match/GameLevelMono.h"

#include "match/DMSkinsController.h"
#include "match/DeathMatchUnitsSpawner.h"
#include "match/GridSpawner.h"
#include "match/PowerupsSpawner.h"
#include "platform/assets/FieldTypes.h"
#include "platform/render/Material.h"
#include "progress/MaterialsCollection.h"
#include "world/LevelColorSet.h"
#include "world/LevelEnvironment.h"
#include "world/UnitFoamColor.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(GameLevelMono)

void GameLevelMono::Reflect(TypeBuilder<GameLevelMono>& t) {
    t.Field("agentsSpawner", &GameLevelMono::agentsSpawner)
        .Field("toysSpawner", &GameLevelMono::toysSpawner)
        .Field("powerupsSpawner", &GameLevelMono::powerupsSpawner)
        .Field("colorSet", &GameLevelMono::colorSet)
        .Field("levelEnvironment", &GameLevelMono::levelEnvironment)
        .Field("dmSkinsController", &GameLevelMono::dmSkinsController)
        .Field("materialsCollection", &GameLevelMono::materialsCollection)
        .Field("waterMaterial", &GameLevelMono::waterMaterial)
        .Field("unitFoamColor", &GameLevelMono::unitFoamColor);
}

Color GameLevelMono::GetSkyColor() const {
    return levelEnvironment ? levelEnvironment->GetSkyColor() : Color::white();
}

void GameLevelMono::ApplyColors(int levelNumber) const {
    const LevelColorSet* colors = colorSet.get();
    if (!colors) return;
    if (waterMaterial) colors->ApplyWater(levelNumber, waterMaterial.get());
    if (unitFoamColor) colors->SetUnitFoamColor(unitFoamColor.get());
}

}  // namespace Pellmoor::Splashfin
