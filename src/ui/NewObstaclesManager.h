#pragma once
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// Which levels bring a new obstacle, and the showcase object that presents
// it after the win that leads there.
class NewObstaclesManager : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(NewObstaclesManager, Platform::ScriptableObject)
public:
    struct NewObstacle {
        int level = 1;  // the win count at which the obstacle is new
        Platform::Ref<Platform::GameObject> sceneTemplate;
        PELLMOOR_RECORD(NewObstacle)
        static void Reflect(Platform::TypeBuilder<NewObstacle>& t);
    };

    static void Reflect(Platform::TypeBuilder<NewObstaclesManager>& t);

    std::vector<NewObstacle> obstacles;

    // The template of the first record for that level, or null (also for a
    // record without a template).
    Platform::GameObject* GetObstacleForLevel(int nextLevel) const;
    bool HasNewObstacle(int nextLevel) const { return GetObstacleForLevel(nextLevel) != nullptr; }
};

}  // namespace Pellmoor::Splashfin
