#include "ui/NewObstaclesManager.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(NewObstaclesManager)

void NewObstaclesManager::NewObstacle::Reflect(TypeBuilder<NewObstacle>& t) {
    t.Field("level", &NewObstacle::level).Field("sceneTemplate", &NewObstacle::sceneTemplate);
}

void NewObstaclesManager::Reflect(TypeBuilder<NewObstaclesManager>& t) {
    t.Field("obstacles", &NewObstaclesManager::obstacles);
}

GameObject* NewObstaclesManager::GetObstacleForLevel(int nextLevel) const {
    for (const NewObstacle& obstacle : obstacles)
        if (obstacle.level == nextLevel) return obstacle.sceneTemplate.get();
    return nullptr;
}

}  // namespace Pellmoor::Splashfin
