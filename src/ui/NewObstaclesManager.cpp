/*
 * Looks up a level's showcase template by scanning the records in list order, comparing for an
 * exact level.
 */
#include "ui/NewObstaclesManager.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void NewObstaclesManager::NewObstacle::Reflect(TypeBuilder<NewObstacle>& t) {
    t.PELLMOOR_FIELD(level).PELLMOOR_FIELD(sceneTemplate);
}

void NewObstaclesManager::Reflect(TypeBuilder<NewObstaclesManager>& t) {
    t.PELLMOOR_FIELD(obstacles);
}

GameObject* NewObstaclesManager::GetObstacleForLevel(int nextLevel) const {
    for (const NewObstacle& obstacle : obstacles)
        if (obstacle.level == nextLevel) return obstacle.sceneTemplate.get();
    return nullptr;
}

}  // namespace Pellmoor::Splashfin
