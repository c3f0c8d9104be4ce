/*
 * Opens the dialog, swaps in the showcase copy for the given level and keeps the exit action until
 * the button is pressed. The action is stored before the obstacle lookup, so the button works even
 * when the level has no obstacle.
 */
#include "ui/NewObstacleUI.h"

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/NewObstaclesManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void NewObstacleUI::Reflect(TypeBuilder<NewObstacleUI>& t) {
    t.PELLMOOR_FIELD(newObstaclesManager)
        .Method("OnExitButtonClick", &NewObstacleUI::OnExitButtonClick);
}

void NewObstacleUI::Show(int level, std::function<void()> onExitAction) {
    _onExitAction = std::move(onExitAction);
    gameObject()->SetActive(true);
    GameObject* obstacle = newObstaclesManager ? newObstaclesManager->GetObstacleForLevel(level) : nullptr;
    if (!obstacle) return;
    // Only a found replacement removes the earlier copy, so repeated calls keep at most one
    // showcase.
    if (_currentObstacle) Object::Destroy(_currentObstacle.get());
    // In the scene, not under the dialog: the showcase is a world object.
    _currentObstacle = Ref<GameObject>(Instantiate(obstacle, nullptr));
}

void NewObstacleUI::OnExitButtonClick() {
    if (_onExitAction) _onExitAction();
}

}  // namespace Pellmoor::Splashfin
