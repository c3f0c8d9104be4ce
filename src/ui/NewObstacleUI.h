#pragma once
#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

class NewObstaclesManager;

// The dialog that presents the obstacle the next level brings: it places a
// copy of the obstacle's showcase object in the scene, and its button runs
// the action given to Show (leaving the scene). It does not hide itself.
class NewObstacleUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(NewObstacleUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<NewObstacleUI>& t);

    Platform::Ref<NewObstaclesManager> newObstaclesManager;

    void Show(int level, std::function<void()> onExitAction);
    void OnExitButtonClick();

    Platform::GameObject* GetCurrentObstacle() const { return _currentObstacle.get(); }

private:
    Platform::Ref<Platform::GameObject> _currentObstacle;
    std::function<void()> _onExitAction;
};

}  // namespace Pellmoor::Splashfin
