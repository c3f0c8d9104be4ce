#include "match/GameLevelMono.h"

#include "match/DMSkinsController.h"
#include "match/DeathMatchUnitsSpawner.h"
#include "match/GridSpawner.h"
#include "match/PowerupsSpawner.h"
#include "platform/assets/FieldTypes.h"
#include "progress/MaterialsCollection.h"
#include "world/LevelColorSet.h"
#include "world/LevelEnvironment.h"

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
        .Field("materialsCollection", &GameLevelMono::materialsCollection);
}

Color GameLevelMono::GetSkyColor() const {
    return levelEnvironment ? levelEnvironment->GetSkyColor() : Color::white();
}

}  // namespace Pellmoor::Splashfin
